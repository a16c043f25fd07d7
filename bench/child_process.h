#pragma once
// Starting a real binary (the game, or the bare window) as a child process, the way the process
// benches time it: standard output into a file, standard error nowhere, run to its end.
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

extern char** environ;

namespace bench {

inline long long MonotonicNs() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<long long>(t.tv_sec) * 1000000000LL + t.tv_nsec;
}

struct Child {
    int status = -1;  // as waitpid reports it: 0 for a clean exit
    long maxRssKb = 0;
    long long startNs = 0;
    long long endNs = 0;

    int exitCode() const { return WIFEXITED(status) ? WEXITSTATUS(status) : 128; }
    double wallSeconds() const { return static_cast<double>(endNs - startNs) / 1e9; }
};

inline Child RunChild(const std::vector<std::string>& args, const std::string& out = "/dev/null") {
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    Child child;
    pid_t pid = 0;
    child.startNs = MonotonicNs();
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) {
        std::perror(argv[0]);
        std::exit(1);
    }
    posix_spawn_file_actions_destroy(&actions);
    rusage usage{};
    wait4(pid, &child.status, 0, &usage);
    child.endNs = MonotonicNs();
    child.maxRssKb = usage.ru_maxrss;
    return child;
}

}  // namespace bench
