#pragma once
// The unlock save record ("ulk.json"): the indices of the unlocked items, in the order they were
// unlocked, each once. A new record has no list; the first unlock creates it.

#include "platform/storage/SaveRecord.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace moo {

struct UnlockedSaveData {
    std::optional<std::vector<std::int32_t>> unlocked;

    bool operator==(const UnlockedSaveData&) const = default;
    static constexpr auto Describe() {
        return DescribeRecord<UnlockedSaveData>("UnlockedSaveData", MOO_FIELD(UnlockedSaveData, unlocked));
    }
};

}  // namespace moo
