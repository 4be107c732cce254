// Only web addresses are handed to the system's handler.

#include "platform/ui/WebLink.h"

#include <gtest/gtest.h>

namespace moo::test {
namespace {

// Runs a table of accepted and refused addresses through IsWebAddress, then expects Open to return
// false for two strings that are not web addresses.
TEST(WebLinkTest, OnlyHttpAndHttpsAddressesWithAHostAreWebAddresses) {
    struct Case {
        const char* address;
        bool web;
    };
    for (const Case c : {Case{"https://moobarrage.example/terms", true}, Case{"http://example.org", true},
                         Case{"HTTPS://Example.org/privacy?lang=ru#top", true}, Case{"file:///etc/passwd", false},
                         Case{"javascript:alert(1)", false}, Case{"https://", false}, Case{"https:///path", false},
                         Case{"https://a b.example", false}, Case{"https://example.org/\n--flag", false},
                         Case{"mailto:moo@example.org", false}, Case{"", false}, Case{"example.org", false}}) {
        EXPECT_EQ(WebLink::IsWebAddress(c.address), c.web) << c.address;
    }
}

TEST(WebLinkTest, AnythingElseIsRefusedWithoutReachingTheHandler) {
    EXPECT_FALSE(WebLink::Open("file:///etc/passwd"));
    EXPECT_FALSE(WebLink::Open("xdg-open; rm -rf /"));
}

TEST(WebLinkTest, WithoutADesktopEvenAWebAddressIsNotOpened) {
    // A headless run and a test never start a browser; the window run allows it.
    EXPECT_FALSE(WebLink::OpeningAllowed());
    EXPECT_FALSE(WebLink::Open("https://moobarrage.example/terms"));
}

}  // namespace
}  // namespace moo::test
