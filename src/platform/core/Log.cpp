/*
 * Sends each message to a coloured stderr console and, after OpenFile succeeds, to a file as well.
 * One state, built on first use, holds the logger, its console sink, the warning count and the
 * last message. Write updates the count and the message under the state's mutex, then hands the
 * line to spdlog, which passes it to the sinks.
 */
#include "platform/core/Log.h"

#include <spdlog/sinks/base_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <memory>
#include <mutex>

namespace moo {
namespace {

// The log file, opened by us: never through a link, readable by its user only whatever the umask.
class PrivateFileSink : public spdlog::sinks::base_sink<std::mutex> {
public:
    // Takes over the descriptor: the destructor closes it, so the caller must not.
    explicit PrivateFileSink(int descriptor) : fd(descriptor) {}
    ~PrivateFileSink() override { ::close(fd); }
    PrivateFileSink(const PrivateFileSink&) = delete;
    PrivateFileSink& operator=(const PrivateFileSink&) = delete;

protected:
    void sink_it_(const spdlog::details::log_msg& msg) override {
        spdlog::memory_buf_t line;
        formatter_->format(msg, line);
        const char* data = line.data();
        std::size_t left = line.size();
        // write() may take only part of the line, so the loop goes on from where it stopped; a
        // call interrupted by a signal is tried again.
        while (left > 0) {
            const ssize_t n = ::write(fd, data, left);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) return;  // a full disk loses log lines, never the game
            data += n;
            left -= static_cast<std::size_t>(n);
        }
    }
    void flush_() override {}

private:
    int fd;
};

struct LogState {
    std::shared_ptr<spdlog::logger> logger;
    std::shared_ptr<spdlog::sinks::stderr_color_sink_mt> console;
    // Lines come from the save thread too.
    std::mutex mutex;
    int warnings = 0;
    std::string last;

    LogState() {
        console = std::make_shared<spdlog::sinks::stderr_color_sink_mt>();
        // The console starts at info while the logger lets debug through, so debug lines reach
        // only the file until SetConsoleLevel lowers this.
        console->set_level(spdlog::level::info);
        logger = std::make_shared<spdlog::logger>("moo", console);
        logger->set_level(spdlog::level::debug);
        logger->set_pattern("[%H:%M:%S.%e] [%l] %v");
        logger->flush_on(spdlog::level::warn);
    }
};

LogState& State() {
    static LogState state;
    return state;
}

spdlog::level::level_enum ToSpd(Log::ELevel level) {
    switch (level) {
        case Log::ELevel::Debug:
            return spdlog::level::debug;
        case Log::ELevel::Info:
            return spdlog::level::info;
        case Log::ELevel::Warning:
            return spdlog::level::warn;
        case Log::ELevel::Error:
            return spdlog::level::err;
        case Log::ELevel::Off:
            return spdlog::level::off;
    }
    return spdlog::level::info;
}

}  // namespace

void Log::Write(ELevel level, std::string_view message) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    if (level >= ELevel::Warning) ++s.warnings;
    s.last.assign(message);
    // The text goes in as an argument, so braces in it are not read as format fields.
    s.logger->log(ToSpd(level), "{}", message);
}

bool Log::OpenFile(const std::string& path) {
    // O_NOFOLLOW makes a link as the last path part fail with ELOOP, which the warning below tells
    // apart.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY, 0600);
    if (fd < 0) {
        Warning("log file {} cannot be opened: {}", path,
                errno == ELOOP ? "it is a symbolic link" : std::strerror(errno));
        return false;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        Warning("log file {} cannot be opened: it is not a regular file", path);
        return false;
    }
    // The 0600 above counts only for a new file; one already there as 0644 is narrowed here.
    if ((info.st_mode & (S_IRWXG | S_IRWXO)) != 0) ::fchmod(fd, S_IRUSR | S_IWUSR);
    auto file = std::make_shared<PrivateFileSink>(fd);
    file->set_pattern("[%Y-%m-%d %H:%M:%S.%e] [%l] %v");
    // Taken only now because Warning locks the same non-recursive mutex, and holding it earlier
    // would deadlock the failure paths.
    std::lock_guard lock(State().mutex);
    State().logger->sinks().push_back(file);
    return true;
}

void Log::SetConsoleLevel(ELevel level) { State().console->set_level(ToSpd(level)); }
int Log::WarningCount() {
    std::lock_guard lock(State().mutex);
    return State().warnings;
}
const std::string& Log::LastMessage() { return State().last; }

}  // namespace moo
