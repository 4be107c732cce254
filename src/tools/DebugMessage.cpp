/*
 * Joins a fixed rich-text prefix to a message and logs the result as an error in development
 * builds; of the three entry points only DBError hands the joined text back to its caller.
 */
#include "tools/DebugMessage.h"

#include "platform/core/Log.h"
#include "tools/BuildInfo.h"

namespace moo {
namespace {

std::string Prefixed(std::string_view prefix, std::string_view msg) {
    std::string text = std::string(prefix) + std::string(msg);
    if (BuildInfo::IsDevelopmentBuild()) Log::Error("{}", text);
    return text;
}

}  // namespace

void DebugMessage::DesignError(std::string_view msg) { Prefixed(forDesigners, msg); }

void DebugMessage::DevError(std::string_view msg) { Prefixed(forDevelopers, msg); }

std::string DebugMessage::DBError(std::string_view msg) { return Prefixed(dbError, msg); }

}  // namespace moo
