#pragma once

namespace moo {

enum class ELoopType {
    Restart,      ///< every loop starts again from the start value
    Yoyo,         ///< every other loop plays backwards
    Incremental,  ///< every loop goes on from where the last one ended
};

}  // namespace moo
