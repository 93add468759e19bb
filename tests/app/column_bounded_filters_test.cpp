// The boxes of the lists and their filters take no more than the columns
// they are compared with, so nothing typed there reaches the database as a
// value its column cannot hold; and what is typed there never brings up an
// English message.

#include "accounts/forms/CariFisListesi.h"
#include "accounts/forms/GiderGelirFisListesi.h"
#include "app/TF_Main.h"
#include "db/Connection.h"
#include "treasury/forms/FisListesiFormu.h"
#include "treasury/forms/KasaFisListesi.h"
#include "ui/AreaRegistry.h"
#include "ui/FieldBinder.h"
#include "ui/FinderForm.h"

#include "support/KeyboardProgram.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QSet>
#include <QSqlQuery>
#include <QTest>
#include <QValidator>
#include <gtest/gtest.h>

#include <algorithm>

using namespace darvo;

namespace {

class ColumnBoundedFiltersTest : public test::KeyboardProgram {
protected:
    // The characters a text column holds, read from the catalogue; 0 when
    // the table has no such text column.
    static int textLength(const QString& tableDotColumn)
    {
        const QStringList parts = tableDotColumn.split(QLatin1Char('.'));
        if (parts.size() != 2)
            return 0;
        QSqlQuery q(Connection::main());
        q.prepare(QStringLiteral("SELECT f.RDB$CHARACTER_LENGTH FROM RDB$RELATION_FIELDS rf "
                                 "JOIN RDB$FIELDS f ON f.RDB$FIELD_NAME = rf.RDB$FIELD_SOURCE "
                                 "WHERE rf.RDB$RELATION_NAME = ? AND rf.RDB$FIELD_NAME = ?"));
        q.addBindValue(parts[0]);
        q.addBindValue(parts[1]);
        return q.exec() && q.next() ? q.value(0).toInt() : 0;
    }

    // Every box of `window` that names its column takes no more than it;
    // in a slip finder every typed box names one.
    void check(QWidget* window, const QString& name)
    {
        const bool finder = qobject_cast<FinderForm*>(window) != nullptr;
        for (QLineEdit* e : window->findChildren<QLineEdit*>()) {
            if (qobject_cast<QAbstractSpinBox*>(e->parentWidget()) || e->isReadOnly())
                continue;
            if (auto* combo = qobject_cast<QComboBox*>(e->parentWidget()); combo && !combo->isEditable())
                continue;
            const QString column = e->property(columnProperty).toString();
            if (column.isEmpty()) {
                EXPECT_FALSE(finder) << name.toStdString() << ": the box " << e->objectName().toStdString()
                                     << " takes any length";
                continue;
            }
            const int length = textLength(column);
            if (length == 0 && e->validator()) {
                // A box compared with a number column takes no more digits
                // than the column holds.
                QString text(40, QLatin1Char('9'));
                int at = 0;
                EXPECT_EQ(e->validator()->validate(text, at), QValidator::Invalid)
                    << name.toStdString() << ": " << column.toStdString();
                checked.insert(name + QLatin1Char(' ') + column);
                continue;
            }
            EXPECT_GT(length, 0) << name.toStdString() << ": no text column " << column.toStdString();
            EXPECT_LE(e->maxLength(), length) << name.toStdString() << ": " << column.toStdString();
            checked.insert(name + QLatin1Char(' ') + column);
        }
    }

    QSet<QString> checked; // "window TABLE.COLUMN" of every box checked
};

} // namespace

TEST_F(ColumnBoundedFiltersTest, EveryListAndFilterBoxTakesNoMoreThanItsColumn)
{
    // The registered lists and criteria windows, opened as their openers
    // open them: a modal one is looked at by the watch and closed with Esc.
    cevap = [this](QWidget* modal, int deneme) {
        if (deneme == 1)
            check(modal, QString::fromLatin1(modal->metaObject()->className()));
        QTest::keyClick(modal, Qt::Key_Escape);
        return true;
    };
    int walked = 0;
    for (const QString& formClass : registeredFormClasses()) {
        if (!formClass.contains(QLatin1String("Liste")) && !formClass.contains(QLatin1String("Kriter"))
            && !formClass.contains(QLatin1String("Kirter")))
            continue;
        SCOPED_TRACE(formClass.toStdString());
        ++walked;
        F_Main->MYLASTFORM = nullptr;
        formOpenerOf(formClass)(MenuCall{.formClass = formClass});
        bekle();
        if (QPointer<QWidget> form = F_Main->MYLASTFORM) {
            check(form, formClass);
            if (auto* sub = qobject_cast<QMdiSubWindow*>(form->parentWidget()))
                sub->close();
            else
                form->close();
            bekle();
        }
    }
    EXPECT_GT(walked, 5);
    const qsizetype errorsBefore = messages.errors.size();
    // The slips' own finders (F10 on a slip).
    {
        CariFisListesi tahsilat(accounts::CariFisTuru::Tahsilat);
        check(&tahsilat, QStringLiteral("tahsilat"));
        KasaFisListesi kasa(treasury::KasaFisTuru::Tahsilat);
        check(&kasa, QStringLiteral("kasa"));
        GiderGelirFisListesi gider(GGTur::Gider);
        check(&gider, QStringLiteral("gider"));
    }
    for (const char* expected : {"tahsilat CARI_BORDRO.BORDRONO", "tahsilat CARI_BASLIK.CARIKOD", "kasa KASA_FISI.FISNO",
                                 "gider GIDER_BORDRO.BORDRONO"})
        EXPECT_TRUE(checked.contains(QString::fromLatin1(expected))) << expected;
    // The cheque slips' finders bound their numbers as numbers.
    for (const char* expected : {"darvo::CekSenetFisListesi CEKSENET_ISLEMLERI.DOSYANO",
                                 "darvo::CekSenetFisListesi CEKSENET_ISLEMLERI_TOPLU.DOSYANO",
                                 "darvo::CekSenetFisListesi BANKA_CEKSENET_ISLEMLERI.DOSYANO"})
        EXPECT_TRUE(checked.contains(QString::fromLatin1(expected))) << expected;
    EXPECT_TRUE(std::any_of(checked.cbegin(), checked.cend(),
                            [](const QString& c) { return c.endsWith(QLatin1String("FATURA.FATNO")); }))
        << "the invoice lists were not reached";
    EXPECT_EQ(messages.errors.size(), errorsBefore) << messages.errors.join(QStringLiteral(" | ")).toStdString();
}

TEST_F(ColumnBoundedFiltersTest, SixtyCharactersTypedIntoACollectionListsNumberBoxListWithoutAMessage)
{
    exec("INSERT INTO CARI_BASLIK (CARIKOD, FIRMAUNVANI1, HANGIADRES) VALUES ('C1', 'Kuzey', 1)");
    // Inside the main window, as a slip opens it: the keys go to the main
    // window's focus, and a list of its own would lose it there.
    auto* liste = new CariFisListesi(accounts::CariFisTuru::Tahsilat);
    QMdiSubWindow* child = F_Main->mdiArea()->addSubWindow(liste);
    child->setAttribute(Qt::WA_DeleteOnClose);
    child->show();
    F_Main->mdiArea()->setActiveSubWindow(child);
    const QList<QLineEdit*> boxes = liste->findChildren<QLineEdit*>();
    QLineEdit* from = nullptr;
    for (QLineEdit* e : boxes) {
        if (e->property(columnProperty).toString() == QLatin1String("CARI_BORDRO.BORDRONO")) {
            from = e;
            break;
        }
    }
    ASSERT_NE(from, nullptr);
    const qsizetype shownBefore = messages.shown.size();
    const qsizetype errorsBefore = messages.errors.size();
    from->setFocus();
    yaz(QString(60, QChar(u'Ş')));
    tus(Qt::Key_Return); // lists with the filters as typed
    const int length = textLength(QStringLiteral("CARI_BORDRO.BORDRONO"));
    EXPECT_EQ(from->text(), QString(length, QChar(u'Ş')));
    EXPECT_TRUE(liste->liste().isActive());
    EXPECT_EQ(messages.errors.size(), errorsBefore) << messages.errors.join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(messages.shown.size(), shownBefore);
    child->close();
}
