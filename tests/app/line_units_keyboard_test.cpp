// The unit of a stock line in every document kind the menu opens for a new
// slip, in the whole program: the line's unit list offers the units of its
// stock's card only, Down in it changes the cell, and the price follows the
// unit (a box of 12 at twelve times the piece's price); a stock code typed
// into the line fills its unit and price as the picker does.

#include "app/TF_Main.h"
#include "db/Decimal.h"
#include "ui/DocumentForm.h"
#include "ui/TF_Sorgu1.h"

#include "support/Decimals.h"
#include "support/KeyboardProgram.h"

#include "app/MenuForms.h"

#include <QApplication>
#include <QComboBox>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

#include <string>

using namespace darvo;
using darvo::test::dec;

namespace {

class LineUnitsTest : public test::KeyboardProgram {
protected:
    void SetUp() override
    {
        KeyboardProgram::SetUp();
        if (HasFatalFailure())
            return;
        exec("INSERT INTO CARI_BASLIK (CARIKOD, FIRMAUNVANI1, HANGIADRES) VALUES ('M0001', 'Müşteri A.Ş.', 1)");
        exec("INSERT INTO KASA (KASAKODU, KASAADI, TIPI, PBIRIMI) VALUES ('K1', 'Merkez Kasa', 0, 0)");
        exec("INSERT INTO STOK_DEPO (DEPONO, DEPOADI) VALUES (1, 'ŞUBE')");
        // A piece and its box of 12 (ADET 0, KOLİ 6); a second stock sold
        // by the kilo (KG 1). The firm has more units than these.
        exec("INSERT INTO STOK (STOKKODU, STOKAD, BIRIM, BIRIM2, BCARPAN2, KDV, KDVDAHIL, DEPO, SATISFIYATI1, ALISFIYATI, "
             "MIKTAR) VALUES ('U1', 'Bardak', 0, 6, 12, 4, 0, 0, 320, 320, 0)");
        exec("INSERT INTO STOK (STOKKODU, STOKAD, BIRIM, KDV, KDVDAHIL, DEPO, SATISFIYATI1, ALISFIYATI, MIKTAR) "
             "VALUES ('U2', 'Şeker', 1, 4, 0, 0, 50, 50, 0)");
        cevap = [](QWidget* w, int) {
            // The stock picker gets its code typed (the default answer).
            if (adOf(w).contains(QLatin1String("Arama")))
                return false;
            return escIleBirak(w);
        };
    }
    void TearDown() override
    {
        pencereleriKapat();
        KeyboardProgram::TearDown();
    }

    static void closeAll()
    {
        F_Main->mdiArea()->closeAllSubWindows();
        settle();
    }
    static DocumentForm* openNew(const test::MenuForm& k)
    {
        F_Main->AnaMenu->run(k.item);
        settle();
        QMdiSubWindow* sub = F_Main->mdiArea()->activeSubWindow();
        auto* form = sub ? dynamic_cast<DocumentForm*>(sub->widget()) : nullptr;
        if (form && form->document().header().state() == Dataset::State::Insert)
            return form;
        closeAll();
        return nullptr;
    }
    // The header as the user fills it before the lines, then saved.
    static bool saveHeader(Document& d)
    {
        Dataset& h = d.header();
        const QString series = d.spec().seriesField;
        if (!series.isEmpty() && h.text(series).trimmed().isEmpty())
            h.setValue(series, QStringLiteral("A"));
        for (const auto& [field, value] : {std::pair{"CARIKOD", "M0001"}, std::pair{"KASAKODU", "K1"}}) {
            const QString f = QString::fromLatin1(field);
            if (h.hasField(f) && h.text(f).trimmed().isEmpty())
                h.setValue(f, QString::fromLatin1(value));
        }
        if (h.text(d.spec().numberField).trimmed().isEmpty())
            d.proposeNumber();
        if (h.text(d.spec().numberField).trimmed().isEmpty())
            h.setValue(d.spec().numberField, 901);
        try {
            h.post();
        } catch (...) {
            return false;
        }
        return h.state() == Dataset::State::Browse;
    }
};

} // namespace

TEST_F(LineUnitsTest, TheUnitListOffersTheCardsUnitsAndThePriceFollowsTheUnitTypedCodesFillTheUnit)
{
    QStringList reached;
    for (const test::MenuForm& k : test::newSlipForms()) {
        QPointer<DocumentForm> form = openNew(k);
        if (!form)
            continue;
        auto* model = form->linesModel();
        const int birimSutunu = model->columnOf(QStringLiteral("BIRIM"));
        const bool stokSatirlari = birimSutunu >= 0 && model->columnOf(QStringLiteral("STOKKODU")) >= 0
                                   && model->columnOf(QStringLiteral("FIYAT")) >= 0;
        if (!stokSatirlari) {
            closeAll();
            continue;
        }
        const std::string ne = k.formClass.toStdString();
        if (!saveHeader(form->document())) {
            // A header these few values do not make whole (the entry and
            // exit slips want a number typed into their box): not walked.
            closeAll();
            continue;
        }
        Dataset& l = form->document().lines();
        // The first line's stock through the picker.
        m_aranan = QStringLiteral("U1");
        form->grid()->setFocus(Qt::TabFocusReason);
        settle();
        if (!l.isEditing() && l.isActive() && l.isEmpty()) {
            l.append();
            settle();
        }
        ASSERT_TRUE(l.isEditing()) << ne << ": no line started";
        const int kodSutunu = model->columnOf(QStringLiteral("STOKKODU"));
        if (l.text(QStringLiteral("STOKKODU")).trimmed().isEmpty()) {
            // A line that opens no picker (a transfer's): its code typed.
            model->setData(model->index(l.recNo(), kodSutunu), QStringLiteral("U1"));
            settle();
        }
        ASSERT_EQ(l.text(QStringLiteral("STOKKODU")).trimmed(), QStringLiteral("U1")) << ne;
        EXPECT_EQ(l.value(QStringLiteral("BIRIM")).toInt(), 0) << ne << ": the card's main unit";
        const Decimal adetFiyati = l.decimal(QStringLiteral("FIYAT"));
        ASSERT_GT(adetFiyati, Decimal(0)) << ne;
        reached << k.formClass;

        // A transfer line goes on only with a quantity and a target other
        // than its source.
        if (l.hasField(QStringLiteral("HEDEFDEPO"))) {
            l.setValue(QStringLiteral("HEDEFDEPO"), l.value(QStringLiteral("BASLANGICDEPO")).toInt() == 1 ? 0 : 1);
            l.setValue(QStringLiteral("MIKTAR"), 1);
        }
        // The unit's list: the card's two units; Down takes the box.
        form->grid()->setFocus();
        form->grid()->setCurrentIndex(model->index(l.recNo(), birimSutunu));
        settle();
        auto* liste = qobject_cast<QComboBox*>(QApplication::focusWidget());
        if (!liste) {
            form->grid()->edit(form->grid()->currentIndex());
            settle();
            liste = qobject_cast<QComboBox*>(QApplication::focusWidget());
        }
        ASSERT_NE(liste, nullptr) << ne << ": the unit cell opened no list";
        QStringList birimler;
        for (int i = 0; i < liste->count(); ++i)
            birimler << liste->itemText(i);
        EXPECT_EQ(birimler, (QStringList{QStringLiteral("ADET"), QStringLiteral("KOLİ")})) << ne;
        tus(Qt::Key_Down);
        settle();
        EXPECT_EQ(l.value(QStringLiteral("BIRIM")).toInt(), 6) << ne << ": Down did not change the cell";
        EXPECT_EQ(l.decimal(QStringLiteral("FIYAT")), adetFiyati * Decimal(12))
            << ne << ": " << l.text(QStringLiteral("FIYAT")).toStdString();
        // And back up to the piece, at the piece's price.
        tus(Qt::Key_Up);
        settle();
        EXPECT_EQ(l.value(QStringLiteral("BIRIM")).toInt(), 0) << ne;
        EXPECT_EQ(l.decimal(QStringLiteral("FIYAT")), adetFiyati) << ne;
        form->grid()->setFocus();
        settle();

        // Another stock's code typed into the line's code cell.
        if (!form.isNull() && l.isEditing()) {
            model->setData(model->index(l.recNo(), kodSutunu), QStringLiteral("U2"));
            settle();
            EXPECT_EQ(l.text(QStringLiteral("STOKKODU")).trimmed(), QStringLiteral("U2")) << ne;
            EXPECT_EQ(l.value(QStringLiteral("BIRIM")).toInt(), 1) << ne << ": the typed stock's unit";
            EXPECT_FALSE(l.isNull(QStringLiteral("BIRIM"))) << ne;
            EXPECT_GT(l.decimal(QStringLiteral("FIYAT")), Decimal(0)) << ne << ": the typed stock's price";
        }
        closeAll();
    }
    // The kinds with stock lines, sales, purchases and the stock slips
    // without an account among them.
    for (const char* tur : {"TF_Fatura_Satis", "TF_Fatura_Alis", "TF_Siparis_Satis", "TF_Siparis_Alis", "TF_Stok_Zai",
                            "TF_Stok_Depo_Aktarim"})
        EXPECT_TRUE(reached.contains(QString::fromLatin1(tur))) << tur << " not reached: " << reached.join(u' ').toStdString();
    EXPECT_GE(reached.size(), 11) << reached.join(u' ').toStdString();
}
