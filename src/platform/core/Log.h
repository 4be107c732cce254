#pragma once
// The console log, mirrored to a file in the data folder once the app opens it.

#include <fmt/format.h>

#include <string>
#include <string_view>

namespace moo {

class Log {
public:
    enum class ELevel { Debug, Info, Warning, Error, Off };

    template <class... Args>
    static void Debug(fmt::format_string<Args...> f, Args&&... args) {
        Write(ELevel::Debug, fmt::format(f, std::forward<Args>(args)...));
    }
    template <class... Args>
    static void Info(fmt::format_string<Args...> f, Args&&... args) {
        Write(ELevel::Info, fmt::format(f, std::forward<Args>(args)...));
    }
    template <class... Args>
    static void Warning(fmt::format_string<Args...> f, Args&&... args) {
        Write(ELevel::Warning, fmt::format(f, std::forward<Args>(args)...));
    }
    template <class... Args>
    static void Error(fmt::format_string<Args...> f, Args&&... args) {
        Write(ELevel::Error, fmt::format(f, std::forward<Args>(args)...));
    }

    static void Write(ELevel level, std::string_view message);
    /// Also writes every line to this file (appending); false when it cannot be opened.
    static bool OpenFile(const std::string& path);
    static void SetConsoleLevel(ELevel level);
    /// Lines written so far at warning level or above; tests read it to see that a fault was reported.
    static int WarningCount();
    static const std::string& LastMessage();
};

}  // namespace moo
