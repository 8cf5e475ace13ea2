// A brand with a site but no link picture of its own: our link picture, its text
// replaced by the brand's host.

#include "launcher/brand.h"
#include "pictures/bitmap.h"
#include "pictures/picture.h"
#include "support/test_application.h"
#include "toolkit/canvas.h"

#include <gtest/gtest.h>

#include <vector>

TEST(BrandLink, TheHostIsTakenFromAnyAddressABrandMayGive) {
    EXPECT_EQ(SiteHostName("https://www.Publisher.example:8080/disc?from=vitrina#top"),
              "publisher.example");
    EXPECT_EQ(SiteHostName("http://user:secret@host.example/"), "host.example");
    EXPECT_EQ(SiteHostName("mailto:discs@mail.example?subject=Disc"), "mail.example");
    EXPECT_EQ(SiteHostName("HTTP://[::1]:80/"), "[::1]");
}

TEST(BrandLink, TheHostReplacesOurTextAndNothingElse) {
    TestApplication();
    TPicture ours;
    ours.LoadFromFile(std::string(VITRINA_SOURCE_DIR) + "/resources/bitmaps/link.bmp");
    ASSERT_EQ(ours.Width(), 110);
    auto pixels = [](TBitmap& bitmap) {
        std::vector<TColor> all;
        for (int y = 0; y < bitmap.Height(); ++y)
            for (int x = 0; x < bitmap.Width(); ++x)
                all.push_back(bitmap.Canvas().Pixel(x, y));
        return all;
    };
    auto written = [&](const std::string& host) {
        TPicture copy;
        copy.Assign(&ours);
        WriteHostOnLinkPicture(copy.Bitmap(), host);
        return pixels(copy.Bitmap());
    };
    const std::vector<TColor> before = pixels(ours.Bitmap());
    const std::vector<TColor> publisher = written("publisher.example"),
                              other = written("other.example");
    const std::vector<TColor> longName =
        written("a-very-long-publisher-name-that-cannot-fit.example.org");
    auto textArea = [](size_t i) {
        int x = int(i % 110), y = int(i / 110);
        return x >= 24 && x < 108 && y >= 1 && y < 27;
    };
    int changed = 0, differs = 0;
    for (size_t i = 0; i < before.size(); ++i) {
        if (!textArea(i)) {
            // The emblem, the outline and what the panel hides stay ours.
            ASSERT_EQ(publisher[i], before[i]) << i % 110 << "," << i / 110;
            ASSERT_EQ(longName[i], before[i]) << i % 110 << "," << i / 110;
            continue;
        }
        changed += publisher[i] != before[i];
        differs += publisher[i] != other[i];
    }
    EXPECT_GT(changed, 100);
    EXPECT_GT(differs, 50);
}
