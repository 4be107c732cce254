#pragma once
// The price button: shows a price, is enabled only while the wallet holds enough of its currency,
// pays the price when bought and reports the purchase. A price of 0 or below is not for sale
// ("MAX" for an upgrade at its maximum) and keeps the button disabled.

#include "economy/ECurrency.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"

#include <string>
#include <string_view>

namespace moo {

class UIButton;
class UIText;
class WalletManager;

class UIInteractableBuyButton : public Component {
public:
    ECurrency currencyType = ECurrency::Free;
    Handle<UIButton> buyButton;
    /// Optional: where the price is written.
    Handle<UIText> costField;
    std::string shoppableText = "<sprite=0> {0}";
    std::string notShoppableText = "MAX";
    std::string itemType;
    std::string itemName;
    /// After each purchase: the currency's name, the price, the item's type and name.
    Event<std::string_view, int, std::string_view, std::string_view> OnBuy;

    UIButton* Button() const { return buyButton.Get(); }
    int Cost() const { return cost; }
    /// Re-registers with the wallet (only while for sale) and rewrites the price.
    void SetCost(int value);
    void SetInfoData(std::string type, std::string name);

    /// Deducts the price; the button is only enabled while the balance suffices.
    virtual void Buy();
    /// The balance of the button's own currency.
    virtual void SetInteractable(int currentFree);

    void AddListener(std::function<void()> action);
    void RemoveAllListeners();
    void AddUniqueListener(std::function<void()> action);

protected:
    void Awake() override;
    void OnDestroy() override;

    /// Before creation: the scene's price.
    int cost = -1;

private:
    void Unregister();
};

}  // namespace moo
