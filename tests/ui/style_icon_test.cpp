// The style icons that read their images when first drawn: what they draw
// is the style's own image, in the layout direction asked for.

#include "ui/StyleIcon.h"

#include <QApplication>
#include <QImage>
#include <QPalette>
#include <QStyleFactory>
#include <QStyleOption>
#include <gtest/gtest.h>

#include <memory>

namespace darvo::test {
namespace {

QImage drawn(const QIcon& icon)
{
    return icon.pixmap(QSize(16, 16)).toImage();
}

QImage ofStyle(const QStyle& style, QStyle::StandardPixmap which, Qt::LayoutDirection direction)
{
    QStyleOption option;
    option.direction = direction;
    return drawn(style.standardIcon(which, &option));
}

TEST(StyleIcon, DrawsTheStylesOwnImage)
{
    for (const QStyle::StandardPixmap which : {QStyle::SP_DialogCloseButton, QStyle::SP_DirHomeIcon}) {
        const QImage own = drawn(QApplication::style()->standardIcon(which));
        ASSERT_FALSE(own.isNull());
        EXPECT_EQ(drawn(styleIcon(which)), own) << which;
    }
}

TEST(StyleIcon, TheBarsExtensionIconsOfTheLazyStyleAreTheStylesOwnInTheirDirection)
{
    const QString name = QApplication::style()->name();
    const std::unique_ptr<QStyle> plain(QStyleFactory::create(name));
    ASSERT_NE(plain, nullptr);
    // The direction matters: a right-to-left bar's arrow points the other way.
    ASSERT_NE(ofStyle(*plain, QStyle::SP_ToolBarHorizontalExtensionButton, Qt::LeftToRight),
              ofStyle(*plain, QStyle::SP_ToolBarHorizontalExtensionButton, Qt::RightToLeft));

    const QPalette palette = QApplication::palette();
    useLazyBarIcons();
    const QStyle& lazy = *QApplication::style();
    // Otherwise the style the application had: its palette among the rest.
    EXPECT_EQ(QApplication::palette(), palette);
    for (const QStyle::StandardPixmap which :
         {QStyle::SP_ToolBarHorizontalExtensionButton, QStyle::SP_ToolBarVerticalExtensionButton,
          QStyle::SP_DialogCloseButton}) {
        for (const Qt::LayoutDirection direction : {Qt::LeftToRight, Qt::RightToLeft}) {
            const QImage own = ofStyle(*plain, which, direction);
            ASSERT_FALSE(own.isNull());
            EXPECT_EQ(ofStyle(lazy, which, direction), own) << which << " " << direction;
        }
    }
    QApplication::setStyle(QStyleFactory::create(name));
}

} // namespace
} // namespace darvo::test
