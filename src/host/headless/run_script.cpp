// Runs a program on the headless host in a child process, for tests that
// want to see a whole run end (a close request ends the process it runs in).
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <memory>

#include "host/headless/headless_host.h"

namespace host::headless {
namespace {

// Parses the script, then forks: the child plays it against the program while the parent waits for
// it to end. The child's standard output and error go into two temporary files, which the parent
// reads back into the result after the wait. A script that does not parse never gets as far as the
// fork.
std::string read_all(std::FILE* f) {
    std::string text;
    // The child writes through the same open file, and fork shares its offset, so the position
    // stands after the child's last byte; without the rewind nothing would be read.
    std::rewind(f);
    char buffer[4096];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, f)) > 0;) text.append(buffer, n);
    return text;
}

[[noreturn]] void run_child(const Script& script, pc::MachineConfig machine, Program program, HeadlessConfig config,
                            int out_fd, int err_fd) {
    dup2(out_fd, STDOUT_FILENO);
    dup2(err_fd, STDERR_FILENO);
    config.exit_in_shutdown = true;
    HeadlessHost host(script, std::cout, config);
    machine.boot_ticks = host.start_ticks();
    auto m = std::make_unique<pc::Machine>(&host, machine);
    const int code = program(*m);
    pc::finish_program(*m, code);
    std::_Exit(code);  // the host's shutdown has ended the process already
}

}  // namespace

ScriptRun run_script(std::string_view script_text, const pc::MachineConfig& machine, Program program,
                     HeadlessConfig config) {
    ScriptRun run;
    const ParseResult parsed = parse_script(script_text);
    if (!parsed.ok) {
        run.exit_code = SCRIPT_FAILED_EXIT;
        run.errors = config.script_name + ":" + std::to_string(parsed.error_line) + ": " + parsed.error + "\n";
        return run;
    }
    std::FILE* out = std::tmpfile();
    std::FILE* err = std::tmpfile();
    if (out == nullptr || err == nullptr) {
        if (out) std::fclose(out);
        if (err) std::fclose(err);
        run.errors = "cannot make a temporary file\n";
        return run;
    }
    // Text still buffered at the fork would be copied into the child as well and could come out a
    // second time, in the captured output.
    std::cout.flush();
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child == 0) run_child(parsed.script, machine, program, config, fileno(out), fileno(err));
    int status = 0;
    // A child ended by a signal is not WIFEXITED, so exit_code then keeps its initial value.
    if (child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status)) run.exit_code = WEXITSTATUS(status);
    if (child < 0) run.errors = "cannot start a child process\n";
    run.output = read_all(out);
    run.errors += read_all(err);
    std::fclose(out);
    std::fclose(err);
    return run;
}

}  // namespace host::headless
