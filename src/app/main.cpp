#include "platform/core/Log.h"

int main() {
    moo::Log::Info("Moo Barrage");
    return 0;
}
