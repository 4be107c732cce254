#include "economy/XMLUtilities.h"

#include "platform/core/Log.h"
#include "platform/storage/DurableFile.h"

#include <system_error>

namespace moo {

XMLUtilities::EFile XMLUtilities::ReadFile(const std::filesystem::path& path, std::string& text) {
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) return EFile::Missing;
    std::string error;
    if (DurableFile::Read(path, text, error)) return EFile::Read;
    Log::Error("XML file cannot be read: {}", error);
    return EFile::Unreadable;
}

bool XMLUtilities::WriteFile(const std::filesystem::path& path, const std::string& text) {
    std::string error;
    if (DurableFile::Write(path, text, error)) return true;
    Log::Error("XML file cannot be written: {}", error);
    return false;
}

void XMLUtilities::ReportUnreadable(const std::string& source, const std::string& error) {
    Log::Error("XML {} holds no record of the expected type: {}", source, error);
}

}  // namespace moo
