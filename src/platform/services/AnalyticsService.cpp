/*
 * Turns named events into lines of JSON for a local file, while a dependency check runs on a
 * thread of its own. As long as `checking` is set, Write keeps lines in memory; Update takes the
 * check's result, appends those lines in order and then calls the completion. The check's thread
 * writes only `status`, `checkedFile` and the atomic `checked`, so the other members have no lock
 * and belong to the game thread.
 */
#include "platform/services/AnalyticsService.h"

#include "platform/core/Paths.h"

#include <nlohmann/json.hpp>

#include <unistd.h>

#include <chrono>
#include <ctime>
#include <system_error>

namespace moo {
namespace {

using Status = AnalyticsService::EDependencyStatus;

/// The check itself, on its own thread: the folder is there (made if not) and writable, and the
/// events file is a plain file or not there yet.
Status CheckDependencies(const std::filesystem::path& folder, const std::filesystem::path& file) {
    std::error_code code;
    std::filesystem::create_directories(folder, code);
    if (!std::filesystem::is_directory(folder, code) || ::access(folder.c_str(), W_OK) != 0)
        return Status::UnavailableFolder;
    // symlink_status looks at the link itself, so a link in the file's place is reported as
    // UnavailableFile even when it points at a plain file.
    const auto place = std::filesystem::symlink_status(file, code);
    if (std::filesystem::exists(place) && !std::filesystem::is_regular_file(place)) return Status::UnavailableFile;
    return Status::Available;
}

std::string UtcNow() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return text;
}

}  // namespace

AnalyticsService& AnalyticsService::Instance() {
    static AnalyticsService service;
    return service;
}

std::string_view AnalyticsService::ToString(EDependencyStatus value) {
    switch (value) {
        case EDependencyStatus::Available:
            return "available";
        case EDependencyStatus::UnavailableFolder:
            return "the data folder cannot be written";
        case EDependencyStatus::UnavailableFile:
            return "the events file is not a file";
    }
    return "unknown";
}

AnalyticsService::~AnalyticsService() { JoinCheck(); }

void AnalyticsService::CheckAndFixDependenciesAsync(std::function<void(EDependencyStatus)> done) {
    // Assigning to a std::thread that is still joinable ends the program, so an earlier check is
    // joined first.
    JoinCheck();
    completion = std::move(done);
    checking = true;
    checked = false;
    // The paths are read here: the data folder is the game thread's.
    check = std::thread([this, folder = Paths::DataFolder(), file = events.Path()] {
        status = CheckDependencies(folder, file);
        checkedFile = file;
        // Set last: the atomic store makes the two fields above visible to the thread that then
        // reads `checked` as true.
        checked = true;
    });
}

void AnalyticsService::LogEvent(std::string_view name, std::string_view parameter, std::string_view value) {
    LogEvent(name, {{std::string(parameter), std::string(value)}});
}

void AnalyticsService::LogEvent(std::string_view name, std::string_view parameter, std::int64_t value) {
    LogEvent(name, {{std::string(parameter), value}});
}

void AnalyticsService::LogEvent(std::string_view name, const std::vector<Parameter>& parameters) {
    // Ordered: the parameters read back in the order they were given.
    nlohmann::ordered_json line{{"event", name}, {"at", UtcNow()}};
    nlohmann::ordered_json values = nlohmann::ordered_json::object();
    // visit keeps the value's own type: the text 5 is written as "5", the integer as 5. A key
    // given twice keeps its first place and takes the last value.
    for (const auto& [key, value] : parameters) std::visit([&values, &key](const auto& v) { values[key] = v; }, value);
    line["parameters"] = std::move(values);
    Write(line.dump());
}

void AnalyticsService::Write(const std::string& line) {
    if (checking)
        held.push_back(line);
    else
        events.Append(line);
}

void AnalyticsService::Update() {
    if (!checking || !checked) return;
    JoinCheck();
    checking = false;
    if (status == EDependencyStatus::Available) app.eventsFile = checkedFile;
    // Events go to the file whatever the check said; a failing write is logged there.
    for (const std::string& line : held) events.Append(line);
    held.clear();
    // Moved out and called last, with `checking` already false and the held lines written, so the
    // completion may itself log events or start another check.
    if (auto done = std::move(completion)) done(status);
}

void AnalyticsService::Shutdown() {
    JoinCheck();
    if (checking) {
        checked = true;
        Update();
    }
    completion = nullptr;
    held.clear();
    app = App{};
    // A new object also puts the size limit back to its default and clears the failing state.
    events = JsonLinesFile("analytics.jsonl");
}

void AnalyticsService::JoinCheck() {
    if (check.joinable()) check.join();
}

}  // namespace moo
