/*
 * Makes both slips from one table of differences: personelFisTanim gives the names,
 * personelFisiTanimi turns them into a DocumentSpec, and PersonelFisi builds its Document from
 * that. The constructor then hooks the new slip's default series to the Document. The hook works
 * through the PersonelFisi object, so that object has to outlive the starting of new slips, even
 * after belgeyiVer has handed the Document to another owner.
 */
#include "personnel/PersonelTahakkukOdeme.h"

#include "accounts/SlipLookups.h"
#include "db/Connection.h"
#include "shell/Kullanicilar.h"

#include <QSqlQuery>
#include <QVariant>

namespace darvo::personnel {

const PersonelFisTanim& personelFisTanim(PersonelFisTuru tur)
{
    static const PersonelFisTanim tahakkuk{
        PersonelFisTuru::Tahakkuk,
        QStringLiteral("PERSONEL_TAHAKKUK_FISI"),
        QStringLiteral("PERSONEL_TAHAKKUK_FISI_HAREKET"),
        QStringLiteral("Personel Tahkkuk Fişi"),
        QStringLiteral("Tahakkuk Fişi"),
        QStringLiteral("TF_Personel_Tahakkuk"),
    };
    // The payment slip's window keeps the accrual slip's caption.
    static const PersonelFisTanim odeme{
        PersonelFisTuru::Odeme,
        QStringLiteral("PERSONEL_ODEME_FISI"),
        QStringLiteral("PERSONEL_ODEME_FISI_HAREKET"),
        QStringLiteral("Personel Tahkkuk Fişi"),
        QStringLiteral("ÖDEME Fişi"),
        QStringLiteral("TF_Personel_Odeme"),
    };
    // Both descriptions are function statics, so the returned reference stays good until the
    // program ends. Whatever is not Tahakkuk gets the payment slip's.
    return tur == PersonelFisTuru::Tahakkuk ? tahakkuk : odeme;
}

DocumentSpec personelSatirliFisTanimi(const QString& headerTable, const QString& lineTable, const QString& itemField,
                                      const QString& amountField, const QString& emptySeriesText)
{
    DocumentSpec s = fisNoSlipSpec(headerTable, lineTable);
    s.centreField.clear();
    s.lineAmountField = amountField;
    s.lineItemField = itemField;
    s.keptOnRestart = {QStringLiteral("ACIKLAMA"), QStringLiteral("OZELKOD"), QStringLiteral("TARIH")};
    s.emptySeriesText = emptySeriesText;
    s.emptyNumberText = QStringLiteral("Fiş Nosu Boş Geçilemez");
    s.rightsCode = QStringLiteral("a082");
    return s;
}

DocumentSpec personelFisiTanimi(PersonelFisTuru tur)
{
    const PersonelFisTanim& t = personelFisTanim(tur);
    // These slips post to the employees' accounts as the salary slips do,
    // so they ask the salary slips' rights.
    DocumentSpec s = personelSatirliFisTanimi(t.baslikTablosu, t.satirTablosu, QStringLiteral("PERSONELKODU"),
                                              QStringLiteral("TUTAR"), QStringLiteral("Fiş Seri No Boş Geçilemez"));
    // Set here and not in the shared definition: another caller of personelSatirliFisTanimi sets
    // its own total field and number check.
    s.totalField = QStringLiteral("TOPLAMTUTAR");
    // Typing the number of a slip of the series shows that slip.
    s.numberCheckedOnLeave = true;
    return s;
}

QString kullaniciPersonelSerisi(const QSqlDatabase& db)
{
    return currentUserSetting(db, "PERSONELFISSERINO");
}

// m_sahip is declared before m_belge and so is ready when m_belge takes its pointer. That plain
// pointer keeps belge() working after belgeyiVer, as long as the new owner keeps the Document.
PersonelFisi::PersonelFisi(const QSqlDatabase& db, PersonelFisTuru tur)
    : m_db(db), m_tur(tur), m_sahip(std::make_unique<Document>(db, personelFisiTanimi(tur))), m_belge(m_sahip.get())
{
    m_belge->newSlipDefaults = [this](Dataset& h) {
        const QString seri = kullaniciPersonelSerisi(m_db);
        // Without a series of the user the field is left as it is, not overwritten with an empty
        // text.
        if (!seri.isEmpty())
            h.setValue(QStringLiteral("FISNOSOL"), seri);
    };
}

PersonelFisi::~PersonelFisi() = default;

void PersonelFisi::personelYaz(const QString& kod)
{
    Dataset& l = m_belge->lines();
    // Outside editing, or with a blank code, the call does nothing and reports nothing; " P1 " is
    // written as "P1".
    if (l.isEditing() && !kod.trimmed().isEmpty())
        l.setValue(QStringLiteral("PERSONELKODU"), kod.trimmed());
}

} // namespace darvo::personnel
