#pragma once
// The game manager's subsystems, for code that does not hold them. Each is null while there is no
// game manager (a bare test scene, the end of the run) or while it has none of that kind.

namespace moo {

class AdsManager;
struct BonusManager;
class PlayerProgressionManager;
class SkinManager;
class UIManager;
class WalletManager;

namespace Game {

WalletManager* Wallet();
PlayerProgressionManager* Progression();
SkinManager* Skins();
UIManager* Interface();
AdsManager* Ads();
BonusManager* Bonuses();

}  // namespace Game
}  // namespace moo
