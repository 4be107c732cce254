/*
 * Fills the text component on the same object once, in Awake, and does nothing without one.
 */
#include "tools/VersionWriter.h"

#include "platform/core/SceneObject.h"
#include "platform/ui/UIText.h"
#include "tools/BuildInfo.h"

#include <fmt/format.h>

namespace moo {

void VersionWriter::Awake() {
    if (UIText* text = GetComponent<UIText>()) text->text = fmt::format("v{}", BuildInfo::Version());
}

}  // namespace moo
