#pragma once
// The first analytics service: named events with text or integer parameters, each a line of JSON in
// "analytics.jsonl" in the data folder (JsonLinesFile: kept to a size, a failing write logged once).
// Nothing leaves the machine. Its dependency check runs on a thread of its own; the completion comes
// back on the game thread from Update(), and the events logged before it are written then.

#include "platform/services/JsonLinesFile.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <variant>
#include <vector>

namespace moo {

class AnalyticsService {
public:
    enum class EDependencyStatus {
        Available,
        /// The data folder cannot be made or written to.
        UnavailableFolder,
        /// Something other than a file stands where the events go.
        UnavailableFile,
    };
    /// The service's application object, kept by the game once the check has succeeded.
    struct App {
        std::filesystem::path eventsFile;
    };
    using Value = std::variant<std::string, std::int64_t>;
    using Parameter = std::pair<std::string, Value>;

    // The service's predefined events and parameters.
    static constexpr std::string_view EventSpendVirtualCurrency = "spend_currency";
    static constexpr std::string_view EventEarnVirtualCurrency = "earn_currency";
    static constexpr std::string_view ParameterVirtualCurrencyName = "currency";
    static constexpr std::string_view ParameterValue = "value";
    static constexpr std::string_view ParameterItemName = "item_name";

    static AnalyticsService& Instance();
    static std::string_view ToString(EDependencyStatus status);

    /// Checks the data folder and the events file on another thread, making the folder when it is
    /// missing; `done` runs on the game thread, from a later Update.
    void CheckAndFixDependenciesAsync(std::function<void(EDependencyStatus)> done);
    /// A check is running or its completion waits for the next Update.
    bool Checking() const { return checking; }
    /// Null until a check has succeeded.
    const App* DefaultInstance() const { return app.eventsFile.empty() ? nullptr : &app; }

    void LogEvent(std::string_view name) { LogEvent(name, std::vector<Parameter>{}); }
    void LogEvent(std::string_view name, std::string_view parameter, std::string_view value);
    void LogEvent(std::string_view name, std::string_view parameter, std::int64_t value);
    void LogEvent(std::string_view name, const std::vector<Parameter>& parameters);

    /// Delivers the check's completion; the app loop calls it once a frame.
    void Update();
    /// Waits for the check, delivers it and writes what is held (quitting, tests); then forgets
    /// everything, as at start-up.
    void Shutdown();

    JsonLinesFile& EventsFile() { return events; }

private:
    AnalyticsService() = default;
    ~AnalyticsService();
    void Write(const std::string& line);
    void JoinCheck();

    JsonLinesFile events{"analytics.jsonl"};
    App app;
    /// Lines logged before the check's completion; written when it comes.
    std::vector<std::string> held;
    bool checking = false;
    std::function<void(EDependencyStatus)> completion;
    std::thread check;
    // Written by the check's thread, read by the game thread once `checked` is set.
    std::atomic<bool> checked{false};
    EDependencyStatus status = EDependencyStatus::Available;
    std::filesystem::path checkedFile;
};

}  // namespace moo
