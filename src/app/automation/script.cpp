/*
 * Turns script text into a list of typed steps, or into a list of errors with their line numbers.
 * LoadScript reads the file and hands its bytes to ParseScript, which cuts them into lines, splits
 * each line with SplitWords and gives the words to a fresh StepParser. The parser picks the step
 * kind from the first word, checks the argument count and then fills the fields of the Step that
 * kind uses. A faulty line adds one error and no step, and parsing goes on with the next line, so
 * one pass reports every faulty line.
 */
#include "app/automation/script.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <fmt/format.h>

#include "engine/core/charconv_compat.h"

namespace ph {
namespace {

// Accepts a word only when the whole of it is a finite number: "1.5" gives 1.5, while "1.5s" stops
// early and gives nothing. Drag and GroupSelectors also use this to tell coordinates from object
// paths.
std::optional<float> ParseNumber(std::string_view word) {
    float value = 0.0f;
    const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
    // from_chars can read "inf" and "nan" as valid floats, so they are turned away here before
    // they reach a duration or a coordinate.
    if (word.empty() || ec != std::errc() || end != word.data() + word.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

// The words of a line, quoted again where needed, so that the echo reads like the script.
std::string Rejoin(const std::vector<std::string>& words) {
    std::string out;
    for (const std::string& word : words) {
        if (!out.empty()) out += ' ';
        // An empty word needs quotes or it would vanish from the echo, and a '#' needs them
        // because at the start of a word it would read as a comment.
        const bool quote = word.empty() || word.find_first_of(" \t\r\"#") != std::string::npos;
        if (!quote) {
            out += word;
            continue;
        }
        // A selector's filter keeps its name outside the quotes: text="Claim 100".
        const size_t equals = ObjectPath::IsFilter(word) ? word.find('=') + 1 : 0;
        // For the word text=Claim 100 `equals` is 5, so "text=" is copied bare and only "Claim
        // 100" goes inside the quotes. For other words it is 0 and the whole word is quoted.
        out.append(word, 0, equals);
        out += '"';
        for (char c : std::string_view(word).substr(equals)) {
            // Undoes what SplitWords did with \" and \\, so that the echoed line splits into the
            // same words again.
            if (c == '"' || c == '\\') out += '\\';
            out += c;
        }
        out += '"';
    }
    return out;
}

// Joins a path and its filters into one argument, so that the argument counts see one object
// however many filters it has. PathInto splits at this character again, so a word that held it
// itself would be split too.
constexpr char kSelectorGlue = '\x1f';

// Parses the arguments of one step; each method reports into `error` and returns false on a fault.
class StepParser {
public:
    // Keeps references to both arguments, so the words and the step must outlive the parser.
    StepParser(const std::vector<std::string>& words, Step& step) : words_(words), step_(step) {}

    // Matches the verb against the chain below and runs its checks joined by &&. The order within
    // a chain matters: Count comes before anything that indexes args_, and short-circuiting keeps
    // a line with too few words from reading past the end. `words_` must hold at least the verb,
    // which ParseScript ensures by skipping empty lines.
    bool Parse(std::string& error) {
        error_ = &error;
        const std::string& verb = words_[0];
        args_ = {words_.begin() + 1, words_.end()};
        // Grouping has to come before the counts. Verbs that take plain text are left out, so that
        // a text which happens to look like a filter stays an argument of its own.
        if (TakesObjects(verb)) GroupSelectors();
        if (verb == "wait") return Kind(StepKind::Wait) && Count(1, 1) && Seconds(args_[0], step_.seconds);
        if (verb == "wait-for") return Kind(StepKind::WaitFor) && Count(1, 2) && Path(args_[0]) && Timeout(1);
        if (verb == "wait-gone")
            return Kind(StepKind::WaitGone) && Count(1, 2) && Path(args_[0]) && Timeout(1);
        if (verb == "wait-text")
            return Kind(StepKind::WaitText) && Count(1, 2) && Text(args_[0]) && Timeout(1);
        if (verb == "wait-saved") {
            // The value is taken before Count has run, so the size is tested here; when the word
            // is missing, Count reports it afterwards.
            step_.value = args_.size() >= 2 ? args_[1] : "";
            return Kind(StepKind::WaitSaved) && Count(2, 3) && Text(args_[0]) && Timeout(2);
        }
        if (verb == "wait-interactable")
            return Kind(StepKind::WaitInteractable) && Count(1, 2) && Path(args_[0]) && Timeout(1);
        if (verb == "wait-scene")
            return Kind(StepKind::WaitScene) && Count(1, 2) && Index(args_[0]) && Timeout(1);
        if (verb == "set-saved") {
            step_.value = args_.size() == 2 ? args_[1] : "";
            return Kind(StepKind::SetSaved) && Count(2, 2) && Text(args_[0]);
        }
        if (verb == "load-level") return Kind(StepKind::LoadLevel) && Count(1, 1) && Index(args_[0]);
        if (verb == "record") return Kind(StepKind::Record) && Count(1, 1) && Text(args_[0]);
        if (verb == "back") return Kind(StepKind::Back) && Count(0, 0);
        if (verb == "pinch") {
            // The last three arguments are the two gaps and the duration, and what comes before
            // them is the target. Four arguments leave one word, an object; five leave two, a
            // point. Count has to pass first, or size() - 3 would wrap around.
            return Kind(StepKind::Pinch) && Count(4, 5) && Target(0, args_.size() - 3, step_.from) &&
                   Seconds(args_[args_.size() - 3], step_.gapFrom) &&
                   Seconds(args_[args_.size() - 2], step_.gapTo) && Seconds(args_.back(), step_.seconds);
        }
        if (verb == "tap") return Kind(StepKind::Tap) && Target(0, args_.size(), step_.from);
        if (verb == "press") return Kind(StepKind::Press) && Target(0, args_.size(), step_.from);
        if (verb == "long-press") {
            // The duration is last, so two arguments mean an object and three mean a point.
            return Kind(StepKind::LongPress) && Count(2, 3) && Target(0, args_.size() - 1, step_.from) &&
                   Seconds(args_.back(), step_.seconds);
        }
        if (verb == "drag") return Kind(StepKind::Drag) && Count(3, 5) && Drag();
        if (verb == "release") return Kind(StepKind::Release) && Count(0, 0);
        if (verb == "type") return Kind(StepKind::Type) && Count(1, 1) && Text(args_[0]);
        if (verb == "key") return Kind(StepKind::Key) && Count(1, 1) && Key(args_[0]);
        if (verb == "background") return Kind(StepKind::Background) && Count(0, 0);
        if (verb == "foreground") return Kind(StepKind::Foreground) && Count(0, 0);
        if (verb == "back") return Kind(StepKind::Back) && Count(0, 0);
        if (verb == "timescale")
            return Kind(StepKind::TimeScale) && Count(1, 1) && Seconds(args_[0], step_.seconds);
        if (verb == "screenshot") return Kind(StepKind::Screenshot) && Count(1, 1) && Text(args_[0]);
        // Without an argument step_.text stays empty, which the runner takes as a dump to the echo
        // stream.
        if (verb == "dump") return Kind(StepKind::Dump) && Count(0, 1) && (args_.empty() || Text(args_[0]));
        if (verb == "expect-active") return Kind(StepKind::ExpectActive) && Count(1, 1) && Path(args_[0]);
        if (verb == "expect-inactive") return Kind(StepKind::ExpectInactive) && Count(1, 1) && Path(args_[0]);
        if (verb == "expect-text")
            return Kind(StepKind::ExpectText) && Count(2, 2) && Path(args_[0]) && Text(args_[1]);
        if (verb == "expect-saved") {
            step_.value = args_.size() == 2 ? args_[1] : "";
            return Kind(StepKind::ExpectSaved) && Count(2, 2) && Text(args_[0]);
        }
        if (verb == "expect-log") return Kind(StepKind::ExpectLog) && Count(1, 1) && Text(args_[0]);
        if (verb == "expect-volume")
            return Kind(StepKind::ExpectVolume) && Count(1, 1) && Seconds(args_[0], step_.seconds);
        if (verb == "log") {
            // An echo only, so unquoted words are simply joined.
            for (const std::string& word : args_) step_.text += (step_.text.empty() ? "" : " ") + word;
            // There is no Count here, so a bare "log" is valid and has an empty text.
            return Kind(StepKind::Log);
        }
        if (verb == "quit")
            return Kind(StepKind::Quit) && Count(0, 1) && (args_.empty() || ExitCode(args_[0]));
        return Fail(fmt::format("unknown step \"{}\"", verb));
    }

private:
    // Lists the verbs whose arguments may hold a selector. A new verb that takes an object belongs
    // here too, or its filter words are counted as separate arguments.
    static bool TakesObjects(const std::string& verb) {
        static const char* const kVerbs[] = {
            "wait-for", "wait-gone",     "wait-interactable", "tap",        "press", "long-press", "drag",
            "pinch",    "expect-active", "expect-inactive",   "expect-text"};
        for (const char* v : kVerbs) {
            if (verb == v) return true;
        }
        return false;
    }
    // A selector's filter words (text=..., has=...) join the path before them, or start a selector
    // of their own after a number or at the start; the joined words are separated by kSelectorGlue.
    void GroupSelectors() {
        // For tap Menu text="Claim 100" the arguments Menu and text=Claim 100 become one, with the
        // glue between them. A filter with no path before it starts with the glue, so PathInto can
        // tell it from a plain path.
        std::vector<std::string> grouped;
        bool afterObject = false;
        for (std::string& word : args_) {
            if (ObjectPath::IsFilter(word)) {
                if (afterObject)
                    grouped.back() += kSelectorGlue + word;
                else
                    grouped.push_back(kSelectorGlue + word);
                afterObject = true;
            } else {
                // Has to be worked out before the word is moved from on the next line. After a
                // number a filter opens a new selector, as in drag 100 200 text=Slot 0.5, where it
                // is the drag's far end.
                afterObject = !ParseNumber(word);
                grouped.push_back(std::move(word));
            }
        }
        args_ = std::move(grouped);
    }
    // Takes digits only to the end of the word. Negative values and values too large for an int
    // fail alike.
    bool Index(const std::string& word) {
        int value = -1;
        const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
        if (ec != std::errc() || end != word.data() + word.size() || value < 0) {
            return Fail(fmt::format("\"{}\" is not a whole number of 0 or more", word));
        }
        step_.number = value;
        return true;
    }
    // Always returns false, so a check can both report and end the && chain with one return.
    // `error_` is set at the start of Parse, and no check runs before that.
    bool Fail(std::string message) {
        *error_ = std::move(message);
        return false;
    }
    // Returns true only so that it can open an && chain.
    bool Kind(StepKind kind) {
        step_.kind = kind;
        return true;
    }
    // Both bounds are inclusive. The hint about quotes is there because an unquoted text with
    // blanks arrives as several words and so as a wrong count.
    bool Count(size_t least, size_t most) {
        if (args_.size() >= least && args_.size() <= most) return true;
        const std::string wanted =
            least == most ? std::to_string(least) : fmt::format("{} to {}", least, most);
        return Fail(fmt::format("\"{}\" takes {} argument{}, got {} (put text with spaces in double quotes)",
                                words_[0], wanted, least == 1 && most == 1 ? "" : "s", args_.size()));
    }
    // Serves each argument that is a number of 0 or more, so gaps, the time scale and the expected
    // volume pass through it as well as durations.
    bool Seconds(const std::string& word, float& out) {
        const std::optional<float> value = ParseNumber(word);
        if (!value || *value < 0.0f) return Fail(fmt::format("\"{}\" is not a number of 0 or more", word));
        out = *value;
        return true;
    }
    // Sets the default first and replaces it only when there is an argument at position `at`, so
    // leaving the timeout out is no fault.
    bool Timeout(size_t at) {
        step_.timeout = kDefaultWaitTimeout;
        return args_.size() <= at || Seconds(args_[at], step_.timeout);
    }
    bool Path(const std::string& word) { return PathInto(word, step_.object); }
    // Hands a plain word to ObjectPath::Parse and a glued one, cut back into its parts, to
    // ParseSelector. An empty result becomes a failure with the reason they gave.
    bool PathInto(const std::string& word, std::optional<ObjectPath>& out) {
        std::string why;
        if (word.find(kSelectorGlue) == std::string::npos) {
            out = ObjectPath::Parse(word, &why);
        } else {
            std::vector<std::string> parts;
            size_t start = 0;
            while (true) {
                const size_t glue = word.find(kSelectorGlue, start);
                parts.push_back(
                    word.substr(start, glue == std::string::npos ? std::string::npos : glue - start));
                if (glue == std::string::npos) break;
                start = glue + 1;
            }
            // A word that began with the glue has an empty first part, which stands for the
            // missing path and must not reach ParseSelector as one.
            if (parts.front().empty()) parts.erase(parts.begin());
            out = ObjectPath::ParseSelector(parts, &why);
        }
        return out ? true : Fail(why);
    }
    bool Text(const std::string& word) {
        step_.text = word;
        return true;
    }
    // A target is one path word or two numbers (x y in screen pixels) in args_[begin, end).
    bool Target(size_t begin, size_t end, PointerTarget& out) {
        // The number of words alone decides between object and point, so a single number is parsed
        // as a path.
        if (end - begin == 1) return PathInto(args_[begin], out.object);
        if (end - begin == 2) {
            const auto x = ParseNumber(args_[begin]);
            const auto y = ParseNumber(args_[begin + 1]);
            if (!x || !y)
                return Fail(fmt::format("\"{} {}\" is not a point (two numbers: x y)", args_[begin],
                                        args_[begin + 1]));
            out.point = {*x, *y};
            return true;
        }
        return Fail(fmt::format("\"{}\" takes an object path or a point \"X Y\"", words_[0]));
    }
    // False when fewer than two arguments remain, so it can be asked of any position.
    bool IsPointAt(size_t at) const {
        return at + 1 < args_.size() && ParseNumber(args_[at]) && ParseNumber(args_[at + 1]);
    }
    bool Drag() {
        const size_t last = args_.size() - 1;  // the duration
        // Only the start of the line is examined; the far end gets the words left before the
        // duration. In drag 100 200 Slot 0.5 `last` is 3, `fromWords` is 2 and `toWords` is 1, so
        // the drag goes from a point to an object.
        const size_t fromWords = IsPointAt(0) ? 2 : 1;
        // Zero words are left for drag 10 20 1, where the two numbers are read as the start and
        // the 1 as the duration.
        const size_t toWords = last - fromWords;
        if (toWords < 1 || toWords > 2)
            return Fail("\"drag\" takes FROM TO SECONDS, each end a path or \"X Y\"");
        return Target(0, fromWords, step_.from) && Target(fromWords, last, step_.to) &&
               Seconds(args_[last], step_.seconds);
    }
    bool Key(const std::string& word) {
        if (word == "enter")
            step_.key = Input::EditKey::Enter;
        else if (word == "backspace")
            step_.key = Input::EditKey::Backspace;
        else
            return Fail(fmt::format("unknown key \"{}\" (enter or backspace)", word));
        return true;
    }
    // The range is that of a process exit status on Unix-like systems, where a larger number would
    // be cut down to its low eight bits.
    bool ExitCode(const std::string& word) {
        int code = -1;
        const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), code);
        if (ec != std::errc() || end != word.data() + word.size() || code < 0 || code > 255) {
            return Fail(fmt::format("exit code \"{}\" must be a whole number from 0 to 255", word));
        }
        step_.exitCode = code;
        return true;
    }

    // The verb stays in words_[0] for the messages, while args_ is a copy that grouping may
    // rewrite.
    const std::vector<std::string>& words_;
    std::vector<std::string> args_;
    Step& step_;
    std::string* error_ = nullptr;
};

}  // namespace

// Clears `words` first; after a failure it holds the words before the faulty one. `error` may be
// null when the caller wants no reason. '\r' counts as a blank, so files with Windows line ends
// split the same way.
bool SplitWords(std::string_view line, std::vector<std::string>& words, std::string* error) {
    words.clear();
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
    size_t i = 0;
    // Reads a quoted part from the opening quote at i into `word`; false when it is not closed.
    auto quoted = [&](std::string& word) {
        ++i;
        while (i < line.size()) {
            if (line[i] == '\\' && i + 1 < line.size() && (line[i + 1] == '"' || line[i + 1] == '\\')) {
                word += line[i + 1];
                i += 2;
            } else if (line[i] == '"') {
                ++i;
                return true;
            } else {
                word += line[i++];
            }
        }
        if (error) *error = "unterminated double quote";
        return false;
    };
    while (i < line.size()) {
        const char c = line[i];
        if (blank(c)) {
            ++i;
            continue;
        }
        // Reached only at the start of a word, so Item#2 stays one word while Item #2 ends after
        // Item.
        if (c == '#') return true;
        std::string word;
        if (c == '"') {
            if (!quoted(word)) return false;
            // Turns away "a"b, which could be meant as one word or as two.
            if (i < line.size() && !blank(line[i])) {
                if (error) *error = "a closing double quote must be followed by a blank";
                return false;
            }
        } else {
            // A quoted part inside a word belongs to it: text="Claim 100".
            while (i < line.size() && !blank(line[i])) {
                if (line[i] == '"') {
                    if (!quoted(word)) return false;
                } else {
                    word += line[i++];
                }
            }
        }
        words.push_back(std::move(word));
    }
    return true;
}

// Lines are numbered from 1 and blank or comment lines are counted too, so the numbers agree with
// an editor. Errors are appended, never cleared, so the caller passes in an empty list.
Script ParseScript(std::string_view text, std::string fileName, std::vector<ScriptError>& errors) {
    Script script;
    script.file = std::move(fileName);
    std::vector<std::string> words;
    int lineNumber = 0;
    size_t start = 0;
    // The test is <= so that a position just past the last newline still forms a line, an empty
    // one; the break below ends the loop when no newline is left.
    while (start <= text.size()) {
        const size_t end = text.find('\n', start);
        const std::string_view line =
            text.substr(start, end == std::string_view::npos ? text.npos : end - start);
        ++lineNumber;
        std::string error;
        if (!SplitWords(line, words, &error)) {
            errors.push_back({lineNumber, error});
        } else if (!words.empty()) {
            Step step;
            step.line = lineNumber;
            step.source = Rejoin(words);
            // A step that failed may be half filled and is dropped. The parser must be done with
            // the step before it is moved into the script.
            if (StepParser(words, step).Parse(error))
                script.steps.push_back(std::move(step));
            else
                errors.push_back({lineNumber, error});
        }
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return script;
}

// Returns a script that has its file name but no steps when the file cannot be opened, so the
// caller has to look at `errors` and not at the steps.
Script LoadScript(const std::string& path, std::vector<ScriptError>& errors) {
    std::error_code ec;
    std::ifstream in;
    // Opening a directory as a stream succeeds on some platforms, so the kind of file is checked
    // first. The error_code form keeps a missing path from throwing.
    if (std::filesystem::is_regular_file(path, ec)) in.open(path, std::ios::binary);
    if (!in.is_open()) {
        errors.push_back({0, "cannot open the script file"});
        Script script;
        script.file = path;
        return script;
    }
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return ParseScript(bytes.str(), path, errors);
}

}  // namespace ph
