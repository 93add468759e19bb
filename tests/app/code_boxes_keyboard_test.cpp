// Every header code box of every document kind the menu opens for a new
// slip (an account, a cash box, a bank, an employee), by keys in the whole
// program: Enter on a code that names a record keeps that record and moves
// on without a picker (a picker opened over a code already found lets its
// first row replace what was typed); Enter on an empty code box opens the
// picker.

#include "app/TF_Main.h"
#include "ui/DocumentForm.h"
#include "ui/FieldBinder.h"
#include "ui/PickerForm.h"
#include "ui/TF_Sorgu1.h"

#include "support/StdText.h"
#include "support/KeyboardProgram.h"

#include "app/MenuForms.h"

#include <QApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

#include <string>

using namespace darvo;

namespace {

// A code of each kind of record a header box takes, each naming a record of
// the fixture.
const QMap<QString, QString> kKodlar{
    {QStringLiteral("CARIKOD"), QStringLiteral("M0001")},
    {QStringLiteral("KASAKODU"), QStringLiteral("K1")},
    {QStringLiteral("BANKAKOD"), QStringLiteral("B1")},
    {QStringLiteral("PERSONELKODU"), QStringLiteral("P001")},
};

class CodeBoxesTest : public test::KeyboardProgram {
protected:
    void SetUp() override
    {
        KeyboardProgram::SetUp();
        if (HasFatalFailure())
            return;
        // A supplier listed before the customer, as the picker's first row
        // would replace him.
        exec("INSERT INTO CARI_BASLIK (CARIKOD, FIRMAUNVANI1, HANGIADRES) VALUES ('A0001', 'Tedarikçi Ltd.', 1)");
        exec("INSERT INTO CARI_BASLIK (CARIKOD, FIRMAUNVANI1, HANGIADRES) VALUES ('M0001', 'Müşteri A.Ş.', 1)");
        exec("INSERT INTO KASA (KASAKODU, KASAADI, TIPI, PBIRIMI) VALUES ('A1', 'Yan Kasa', 0, 0)");
        exec("INSERT INTO KASA (KASAKODU, KASAADI, TIPI, PBIRIMI) VALUES ('K1', 'Merkez Kasa', 0, 0)");
        exec("INSERT INTO BANKA (BANKAKODU, BANKAADI, SUBEADI, HESAPNO, VISA, FIRMA_VIZA) "
             "VALUES ('A2', 'Vakıf', 'Ulus', '111-1', 1, 1)");
        exec("INSERT INTO BANKA (BANKAKODU, BANKAADI, SUBEADI, HESAPNO, VISA, FIRMA_VIZA) "
             "VALUES ('B1', 'Ziraat', 'Kızılay', '555-1', 1, 1)");
        exec("INSERT INTO PERSONEL (PERSONELKODU, AD, SOYAD, ADISOYADI, MAAS) VALUES ('A01', 'Can', 'Ak', 'Can Ak', 20000)");
        exec("INSERT INTO PERSONEL (PERSONELKODU, AD, SOYAD, ADISOYADI, MAAS) VALUES ('P001', 'Ali', 'Kaya', 'Ali Kaya', 30000)");
        // Every picker and dialog is left with Esc, counting the pickers;
        // the leave question is answered "Evet".
        cevap = [this](QWidget* w, int) {
            if (qobject_cast<PickerForm*>(w))
                ++m_secimler;
            return escIleBirak(w);
        };
    }
    void TearDown() override
    {
        pencereleriKapat();
        KeyboardProgram::TearDown();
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
    static void closeAll()
    {
        F_Main->mdiArea()->closeAllSubWindows();
        settle();
    }
    // The header's boxes that take a code of the fixture's kinds: the code
    // boxes the window declares, and any other box bound to such a field
    // the user can type into.
    static QList<QLineEdit*> kodKutulari(DocumentForm* form)
    {
        QList<QLineEdit*> out = form->codeBoxes();
        for (QLineEdit* e : form->findChildren<QLineEdit*>()) {
            if (out.contains(e) || form->grid()->isAncestorOf(e))
                continue;
            if (kKodlar.contains(form->headerFields().fieldOf(e)) && e->isVisibleTo(form) && e->isEnabled()
                && !e->isReadOnly())
                out.append(e);
        }
        return out;
    }

    int m_secimler = 0;
};

} // namespace

TEST_F(CodeBoxesTest, EnterOnACodeThatNamesARecordMovesOnAndOnAnEmptyBoxOpensThePicker)
{
    int kutular = 0;
    QSet<QString> alanlar;
    for (const test::MenuForm& k : test::newSlipForms()) {
        QPointer<DocumentForm> form = openNew(k);
        if (!form)
            continue;
        const QList<QLineEdit*> ilk = kodKutulari(form);
        QStringList alanAdlari;
        for (QLineEdit* e : ilk)
            alanAdlari << form->headerFields().fieldOf(e);
        const int kayitli = int(form->codeBoxes().size());
        closeAll();
        for (int i = 0; i < alanAdlari.size(); ++i) {
            const QString alan = alanAdlari[i];
            const std::string ne = test::S(k.formClass) + " " + test::S(alan);
            ASSERT_TRUE(kKodlar.contains(alan)) << ne << ": a code box of a kind the fixture has no code for";
            const QString kod = kKodlar.value(alan);
            ++kutular;
            alanlar.insert(alan);

            // The code typed, Enter.
            form = openNew(k);
            ASSERT_FALSE(form.isNull()) << ne;
            QLineEdit* kutu = kodKutulari(form).value(i);
            ASSERT_NE(kutu, nullptr) << ne;
            kutu->setFocus(Qt::TabFocusReason);
            settle();
            ASSERT_EQ(QApplication::focusWidget(), kutu) << ne << ": the box takes no cursor";
            kutu->selectAll();
            yaz(kod);
            m_secimler = 0;
            tus(Qt::Key_Return);
            settle();
            ASSERT_FALSE(form.isNull()) << ne << ": the window closed";
            EXPECT_EQ(m_secimler, 0) << ne << ": a picker opened over a code that names a record";
            EXPECT_EQ(form->document().header().text(alan).trimmed(), kod) << ne;
            EXPECT_NE(QApplication::focusWidget(), kutu) << ne << ": the cursor stayed in the box";
            closeAll();

            // The box emptied, Enter: the picker (closed with Esc).
            if (i >= kayitli)
                continue;
            form = openNew(k);
            ASSERT_FALSE(form.isNull()) << ne;
            kutu = kodKutulari(form).value(i);
            kutu->setFocus(Qt::TabFocusReason);
            settle();
            kutu->selectAll();
            tus(Qt::Key_Backspace);
            m_secimler = 0;
            tus(Qt::Key_Return);
            settle();
            EXPECT_EQ(m_secimler, 1) << ne << ": Enter on the empty box opened no picker";
            closeAll();
        }
    }
    // The walk reached the boxes of every kind of record.
    EXPECT_EQ(alanlar.size(), kKodlar.size()) << kutular << " boxes";
}
