// The server's own icon in the notification area, drawn at the sizes a tray asks for.
#include <QImage>

#include "automation/tray/tray_icon.h"
#include "tray_fixture.h"

namespace korvel::automation::testing {
namespace {

TEST(SorvikTrayIcon, IsDrawnAtEverySizeOfTheNotificationArea) {
    test_app();
    const QIcon icon = sorvik_tray_icon();
    ASSERT_FALSE(icon.isNull());
    for (int size : {16, 22, 32}) {
        const QImage image = icon.pixmap(size).toImage();
        EXPECT_EQ(image.size(), QSize(size, size));
        EXPECT_GT(qAlpha(image.pixel(size / 2, size * 3 / 4)), 0) << size << ": the printer's body is painted";
        EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0) << size << ": the corner shows the tray behind";
    }
}

}  // namespace
}  // namespace korvel::automation::testing
