#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/platform/Haptics.h"
#include "engine/platform/Toast.h"
#include "engine/platform/WebLink.h"
#include "support/LogCapture.h"

namespace fl {
namespace {

TEST(WebLink, OpensOnlyHttpAndHttpsAddresses) {
    struct Case {
        const char* address;
        bool opened;
    };
    const Case cases[] = {
        {"https://frontline.example/privacy", true},
        {"http://frontline.example", true},
        {"HTTPS://Frontline.Example/Privacy?lang=en#top", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"mailto:someone@example.com", false},
        {"market://details?id=x", false},
        {"ftp://example.com", false},
        {"https://", false},
        {"https:///path", false},
        {"httpsx://example.com", false},
        {"example.com", false},
        {"", false},
        {" https://example.com", false},
        {"https://example.com/a b", false},
        {"https://example.com\n--flag", false},
    };
    std::vector<std::string> launched;
    // The lambda refers to a local list, so it must be replaced before the test returns. The
    // checks are EXPECT rather than ASSERT, so a failing one doesn't skip the restore at the end.
    WebLink::Launcher previous = WebLink::SetLauncher([&](const std::string& a) {
        launched.push_back(a);
        return true;
    });
    for (const Case& c : cases) {
        launched.clear();
        test::LogCapture log;
        EXPECT_EQ(WebLink::IsWebAddress(c.address), c.opened) << c.address;
        const WebLink::Result result = WebLink::Open(c.address);
        if (c.opened) {
            EXPECT_EQ(result, WebLink::Result::Opened) << c.address;
            EXPECT_EQ(launched, std::vector<std::string>{c.address});
        } else {
            // A refusal is decided before the launcher is called, which is why nothing may have
            // been launched.
            EXPECT_EQ(result, WebLink::Result::Refused) << c.address;
            EXPECT_TRUE(launched.empty()) << c.address;
            EXPECT_TRUE(log.Contains("Refusing to open")) << c.address;
        }
    }
    // An acceptable address whose launcher reports false is Failed, which callers can tell apart
    // from Refused.
    WebLink::SetLauncher([](const std::string&) { return false; });
    EXPECT_EQ(WebLink::Open("https://example.com"), WebLink::Result::Failed);
    WebLink::SetLauncher(std::move(previous));
}

TEST(Haptics, PulsesOnlyWhenSwitchedOnAndStrongEnough) {
    struct Case {
        bool enabled;
        float strength;
        bool felt;
    };
    // Strengths above 1 still pulse. NAN compares false with everything, so a check for "zero or
    // less" alone would let it through; the strength has to be tested as greater than zero.
    const Case cases[] = {{true, 1.0f, true},  {true, 0.2f, true},   {true, 3.0f, true}, {false, 1.0f, false},
                          {true, 0.0f, false}, {true, -1.0f, false}, {true, NAN, false}};
    for (const Case& c : cases) {
        // The count is shared by the whole process, so it restarts for each case to read exactly 0
        // or 1.
        Haptics::ResetCount();
        Haptics::SetEnabled(c.enabled);
        EXPECT_EQ(Haptics::IsEnabled(), c.enabled);
        EXPECT_EQ(Haptics::Pulse(c.strength), c.felt) << c.enabled << " " << c.strength;
        EXPECT_EQ(Haptics::PulsesPlayed(), c.felt ? 1 : 0);
    }
    Haptics::SetEnabled(true);
}

TEST(Toast, OffAndroidIsOneLogLine) {
    test::LogCapture log;
    Toast::Show("Saved");
    // ASSERT stops here if nothing was logged, before the lines below index the first entry.
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, Log::Level::Message);
    EXPECT_EQ(log.Lines()[0].text, "ToastMessage: Saved");
}

}  // namespace
}  // namespace fl
