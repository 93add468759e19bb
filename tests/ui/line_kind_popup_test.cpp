#include "ui/LineKindPopup.h"

#include <QApplication>
#include <QFontMetrics>
#include <QListWidget>
#include <gtest/gtest.h>

using namespace darvo;

namespace {

// A popup that gives itself a size, as the slips' popups do: `fixed` fixes
// the width, else the popup is only resized.
class NarrowKindPopup : public LineKindPopup {
public:
    NarrowKindPopup(const QStringList& names, bool fixed) : LineKindPopup(nullptr)
    {
        for (int i = 0; i < names.size(); ++i)
            addKind(i, names.at(i));
        if (fixed)
            setFixedWidth(74);
        else
            resize(74, 20 * static_cast<int>(names.size()) + 4);
    }
};

// The names the popup cuts: wider than its list's visible part, or in a
// row below it.
QStringList cutNames(const LineKindPopup& p)
{
    QStringList cut;
    const QRect visible = p.Liste->viewport()->rect();
    for (int i = 0; i < p.Liste->count(); ++i) {
        QListWidgetItem* item = p.Liste->item(i);
        const QRect row = p.Liste->visualItemRect(item);
        const int textWidth = p.Liste->fontMetrics().horizontalAdvance(item->text());
        if (textWidth > visible.width() - 4 || !visible.contains(row.topLeft()) || row.bottom() > visible.bottom())
            cut << item->text();
    }
    return cut;
}

} // namespace

TEST(LineKindPopup, ShowsEveryNameWholeWhateverSizeItGaveItself)
{
    const QStringList cash = {QStringLiteral("Cari Hesap"),  QStringLiteral("Banka Hesabı"),
                              QStringLiteral("Personel"),    QStringLiteral("Genel Gider"),
                              QStringLiteral("Kasa Virman"), QStringLiteral("Dekont"),
                              QStringLiteral("Hizmet / Gelir")};
    for (const bool fixed : {false, true}) {
        NarrowKindPopup p(cash, fixed);
        ASSERT_FALSE(cutNames(p).isEmpty()) << "the names fit 74 pixels: the case shows nothing";
        p.show();
        QApplication::processEvents();
        EXPECT_EQ(cutNames(p).join(QStringLiteral(", ")).toStdString(), "") << (fixed ? "fixed width" : "resized");
        p.close();
    }
}
