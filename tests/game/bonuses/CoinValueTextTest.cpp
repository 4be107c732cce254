// The "+value" labels of collected coins: picked up at one spot, they stand one above the other
// instead of writing over each other, and they rise while shown.

#include "support/GameFixture.h"

#include "bonuses/CoinValueText.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/WorldText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace moo::test {
namespace {

class CoinValueTextTest : public GameFixture {
protected:
    CoinValueText* Label(Vector3 at) {
        Scene::BuildScope build(*scene);
        SceneObject* coin = scene->CreateObject("Coin");
        coin->transform.SetPosition(at);
        SceneObject* label = coin->CreateChild("Value");
        auto* text = label->AddComponent<WorldText>([](WorldText& w) {
            w.text = "+1";
            w.fontSize = 0.34f;
        });
        return label->AddComponent<CoinValueText>([text](CoinValueText& c) { c.text = text; });
    }
    static float Y(const CoinValueText* label) { return label->Object().transform.Position().y; }
};

TEST_F(CoinValueTextTest, LabelsCollectedTogetherStackAndRise) {
    std::vector<CoinValueText*> labels{Label({0.f, 0.f, 0.f}), Label({0.1f, 0.05f, 0.f}), Label({0.f, 0.f, 0.f}),
                                       Label({3.f, 0.f, 0.f})};
    for (CoinValueText* label : labels) label->DoEffect();
    const float line = 0.34f * 1.2f;
    EXPECT_GE(std::abs(Y(labels[1]) - Y(labels[0])), line - 1e-4f);
    EXPECT_GE(std::abs(Y(labels[2]) - Y(labels[0])), line - 1e-4f);
    EXPECT_GE(std::abs(Y(labels[2]) - Y(labels[1])), line - 1e-4f);
    EXPECT_FLOAT_EQ(Y(labels[3]), 0.f);  // far enough to the side: it stays where its coin was
    const float before = Y(labels[0]);
    StepFrames(30);
    EXPECT_NEAR(Y(labels[0]) - before, labels[0]->riseSpeed * 0.5f, 0.05f);
}

TEST_F(CoinValueTextTest, AStreamOfLabelsAtOneSpotAlwaysFindsItsPlace) {
    // Labels that rise and are rejoined by new ones meet at heights a float step apart; each new one
    // must still settle above them.
    std::vector<CoinValueText*> labels;
    for (int i = 0; i < 40; ++i) {
        labels.push_back(Label({0.01f * static_cast<float>(i % 3), 0.f, 0.f}));
        labels.back()->DoEffect();
        StepFrames(i % 4);
    }
    const float line = 0.34f * 1.2f;
    for (std::size_t i = 0; i < labels.size(); ++i)
        for (std::size_t j = i + 1; j < labels.size(); ++j)
            EXPECT_GE(std::abs(Y(labels[i]) - Y(labels[j])), line * 0.98f) << i << " " << j;
}

}  // namespace
}  // namespace moo::test
