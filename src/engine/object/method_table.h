#pragma once
// Calls by method name. A component lists, in one table, the methods that delayed calls
// (Invoke) and messages (SendMessage) may reach by name:
//
//   static constexpr CallName kCloseLoading{"CloseLoading"};
//   const MethodTable& SharedUI::Methods() const {
//       static const MethodTable table = MethodTable::Of<SharedUI>()
//           .Add(kCloseLoading, &SharedUI::CloseLoading);
//       return table;
//   }
#include <functional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace ph {

class Component;

// The argument a message carries: none, a flag, an integer, a float or a text.
using MessageArg = std::variant<std::monostate, bool, int, float, std::string>;

// A method name written once, as a constant, so Invoke and CancelInvoke cannot disagree.
struct CallName {
    std::string_view text;
    constexpr CallName(const char* name) : text(name) {}
    constexpr explicit CallName(std::string_view name) : text(name) {}
    friend bool operator==(CallName a, CallName b) { return a.text == b.text; }
};

class MethodTable {
public:
    // Calls the method with `arg`; returns false when the argument does not fit the method.
    using Thunk = std::function<bool(Component&, const MessageArg&)>;
    struct Entry {
        std::string name;
        Thunk call;
        bool takesArgument;
    };

    template <class T>
    class Builder;
    template <class T>
    static Builder<T> Of();

    const Entry* Find(std::string_view name) const;
    const std::vector<Entry>& entries() const { return entries_; }
    static const MethodTable& Empty();

private:
    std::vector<Entry> entries_;
};

template <class T>
class MethodTable::Builder {
public:
    Builder& Add(CallName name, void (T::*method)()) {
        table_.entries_.push_back({std::string(name.text),
                                   [method](Component& c, const MessageArg&) {
                                       (static_cast<T&>(c).*method)();
                                       return true;
                                   },
                                   false});
        return *this;
    }
    template <class A>
    Builder& Add(CallName name, void (T::*method)(A)) {
        using Plain = std::remove_cvref_t<A>;
        table_.entries_.push_back({std::string(name.text),
                                   [method](Component& c, const MessageArg& arg) {
                                       if (const Plain* value = std::get_if<Plain>(&arg)) {
                                           (static_cast<T&>(c).*method)(*value);
                                           return true;
                                       }
                                       return false;
                                   },
                                   true});
        return *this;
    }
    // Keeps the methods of the base class reachable by name too.
    template <class Base>
    Builder& Inherit() {
        for (const Entry& entry : Base::StaticMethods().entries()) table_.entries_.push_back(entry);
        return *this;
    }
    operator MethodTable() const { return table_; }

private:
    MethodTable table_;
};

template <class T>
MethodTable::Builder<T> MethodTable::Of() {
    return Builder<T>();
}

}  // namespace ph
