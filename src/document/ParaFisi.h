#pragma once
// What the rules of the money slips share (the cash receipt and payment,
// the bank entry and exit, the current-account collection and payment
// slips, the personnel's): the Document a slip owns until its window takes
// it, wired to the slip's line checks and the day's rate, the popup's
// answer for the line being entered, and the names the slip shows, the
// line kinds' read once from the slip's kind table.
//
//   class KasaFisi : public ParaFisi {
//       KasaFisi(db, tur) : ParaFisi(db, kasaFisiTanimi(tur), "KASA_HAREKET_TIPLERI", &rateOn) { ... }
//       bool turYaz(int tur) override;   // the slip's own refusals of a kind
//       void satirKontrol(Dataset& satir) override;  // before a line is written
//   };

#include "document/Document.h"

#include <QHash>
#include <QList>
#include <QSqlDatabase>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace darvo {

class ParaFisi {
public:
    virtual ~ParaFisi();
    ParaFisi(const ParaFisi&) = delete;
    ParaFisi& operator=(const ParaFisi&) = delete;

    Document& belge() { return *m_belge; }
    // Hands the document to a window that owns it from then on (DocumentForm);
    // this object keeps using it and must go first.
    std::unique_ptr<Document> belgeyiVer() { return std::move(m_sahip); }

    // The kinds the line-kind popup offers; empty: every kind of the table.
    virtual QList<int> popupTurleri() const { return {}; }
    // The popup's answer for the line being entered (Document::answerLineKind)
    // and, for a kind, turYaz().
    void turSecildi(const QString& cevap);
    // A kind chosen or typed into the grid, for the slip's own refusals;
    // false when refused. The base writes nothing and refuses nothing.
    virtual bool turYaz(int tur);
    // The line field the cursor goes on to once the line has its kind.
    virtual QString turdanSonrakiAlan() const = 0;
    // True while the rules append lines of their own (the items marked in a
    // picker): the new lines skip the kind popup.
    bool satirlarYaziliyor() const { return m_satirlarYaziliyor; }

    // The name of a line kind (ADI of the slip's kind table).
    QString turAdi(int tur) const;
    // The name of a cash box (KASA.KASAADI); empty when there is none.
    QString kasaAdi(const QString& kasaKodu) const;

protected:
    // The rate of a currency on a day. The rates are the shell's, which this
    // layer cannot reach, so a slip that works with currencies hands its
    // reader in.
    using KurOku = std::optional<Decimal> (*)(const QSqlDatabase& db, int paraBirimi, const QDate& gun);

    // `turTablosu`: the program's name of the kind table (TIP, ADI); `kur`:
    // the day's rate of a line's currency, none for a slip without rates.
    ParaFisi(const QSqlDatabase& db, DocumentSpec tanim, const QString& turTablosu, KurOku kur = nullptr);
    // The slip's own checks of a line before it is written (Document::lineChecks);
    // a refusal says why and throws SilentAbort. The base refuses nothing.
    virtual void satirKontrol(Dataset& satir);
    // A message of the slip's rules, through the document's message box.
    void soyle(const QString& baslik, const QString& metin);
    // Runs `yaz`, which appends lines, with satirlarYaziliyor() true.
    void satirlariYaz(const std::function<void()>& yaz);
    // The first column, trimmed, of the row `sql` finds for a code bound
    // once; empty for an empty code or no row.
    QString kodunAdi(const QString& sql, const QString& kod) const;

    QSqlDatabase m_db;
    std::unique_ptr<Document> m_sahip;  // until belgeyiVer()
    Document* m_belge;

private:
    QString m_turTablosu;
    mutable QHash<int, QString> m_turAdlari;
    bool m_satirlarYaziliyor = false;
};

// The name of a cash box (KASA.KASAADI), trimmed; empty for an empty code
// or a box that is not there.
QString kasaAdi(const QSqlDatabase& db, const QString& kasaKodu);

} // namespace darvo
