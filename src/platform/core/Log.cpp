/*
 * Sends messages to stderr through spdlog and, once a log file has been opened, to that file as
 * well. One state, built on first use, holds the logger, its console sink, the warning count and
 * the last message; writing, counting and adding a file take its mutex. Changing the console
 * threshold leaves the file's output as it was.
 */
#include "platform/core/Log.h"

#include <spdlog/sinks/basic_file_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <memory>
#include <mutex>

namespace moo {
namespace {

struct LogState {
    std::shared_ptr<spdlog::logger> logger;
    std::shared_ptr<spdlog::sinks::stderr_color_sink_mt> console;
    // Lines come from the save thread too.
    std::mutex mutex;
    int warnings = 0;
    std::string last;

    LogState() {
        console = std::make_shared<spdlog::sinks::stderr_color_sink_mt>();
        // The logger itself passes debug and up, so debug lines stop at this sink but still reach
        // a file sink.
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
        case Log::ELevel::Debug: return spdlog::level::debug;
        case Log::ELevel::Info: return spdlog::level::info;
        case Log::ELevel::Warning: return spdlog::level::warn;
        case Log::ELevel::Error: return spdlog::level::err;
        case Log::ELevel::Off: return spdlog::level::off;
    }
    return spdlog::level::info;
}

}  // namespace

void Log::Write(ELevel level, std::string_view message) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    // Relies on the enum running upwards from Debug, so errors count here too.
    if (level >= ELevel::Warning) ++s.warnings;
    s.last.assign(message);
    // The text goes in as an argument, so braces inside it are not parsed as a format again.
    s.logger->log(ToSpd(level), "{}", message);
}

bool Log::OpenFile(const std::string& path) {
    try {
        auto file = std::make_shared<spdlog::sinks::basic_file_sink_mt>(path, false);
        file->set_pattern("[%Y-%m-%d %H:%M:%S.%e] [%l] %v");
        std::lock_guard lock(State().mutex);
        State().logger->sinks().push_back(file);
        return true;
    } catch (const spdlog::spdlog_ex& e) {
        // This locks the mutex again, which works because leaving the try block has released any
        // lock taken there.
        Warning("log file {} cannot be opened: {}", path, e.what());
        return false;
    }
}

void Log::SetConsoleLevel(ELevel level) { State().console->set_level(ToSpd(level)); }
int Log::WarningCount() {
    std::lock_guard lock(State().mutex);
    return State().warnings;
}
const std::string& Log::LastMessage() { return State().last; }

}  // namespace moo
