#include "economy/SkinManager.h"

namespace moo {

Template SkinManager::GetUFOModel(int stage) const {
    if (spawnerModels.empty()) return {};
    const auto count = static_cast<int>(spawnerModels.size());
    return spawnerModels[static_cast<std::size_t>(((stage % count) + count) % count)];
}

}  // namespace moo
