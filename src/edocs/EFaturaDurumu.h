#pragma once
// The sending state of a sales invoice (FATURA.E_FATURA_DURUM) or of a
// sales dispatch note (IRSALIYE.E_IRSALIYE_GONDERIM_DURUM) and the one class
// that moves it.
//
//   ""  ──queue──▶ GONDERIM_BEKLIYOR
//   "" or GONDERIM_BEKLIYOR ──claim──▶ GONDERILIYOR ──sent──▶ GONDERILDI
//                                      GONDERILIYOR ──failed──▶ where it came from
//
// Every sender (the timer's pass, the invoice's "Taslağı Onayla Gönder", the
// same on another workstation) claims the invoice before it builds
// anything, and only the claim that changed the row goes on: each move is
// one UPDATE conditioned on the state it leaves, which must touch exactly
// one row, together with its line in EFATURA_DURUM_GECISI (who, where,
// when, why) in one transaction. A row another transaction holds counts as
// claimed by that one. E_FATURA_NO is written with the move to GONDERILDI
// only, so an invoice whose send failed keeps no number it was not sent
// with. Drafts do not move the state.
//
// A dispatch note moves the same way without the queue: "" ──claim──▶
// GONDERILIYOR ──sent──▶ GONDERILDI (E_IRSALIYE_NO with it), a failure back
// to "". Its moves are logged with BELGE_TURU 2.

#include <QDateTime>
#include <QList>
#include <QSqlDatabase>
#include <QString>

#include <optional>

namespace darvo::edocs {

namespace efaturaDurum {
inline const QString Bos;
inline const QString Bekliyor = QStringLiteral("GONDERIM_BEKLIYOR");
inline const QString Gonderiliyor = QStringLiteral("GONDERILIYOR");
inline const QString Gonderildi = QStringLiteral("GONDERILDI");
} // namespace efaturaDurum

// The kind of document whose state moves; the value is EFATURA_DURUM_GECISI.BELGE_TURU.
enum class EBelgeTuru { Fatura = 1, Irsaliye = 2 };

struct DurumGecisi {
    qint64 indexNo = 0;
    QString eski, yeni, kullanici, istasyon, mesaj;
    QDateTime tarihSaat;
};

class EFaturaDurumGecisleri {
public:
    // `kullanici` and `istasyon` go into the log: by default the logged-in
    // user and this machine's name. `tur` says whose state moves: the sales
    // invoice INDEXNO names, or the sales dispatch note.
    explicit EFaturaDurumGecisleri(QSqlDatabase db, QString kullanici = {}, QString istasyon = {},
                                   EBelgeTuru tur = EBelgeTuru::Fatura);

    EBelgeTuru tur() const { return m_tur; }

    // The state ("" for none); nothing when there is no such document.
    std::optional<QString> durum(qint64 indexNo) const;
    // How long the state has stood, in seconds, by the database's clock (0 without a stamp).
    qint64 durumYasi(qint64 indexNo) const;

    // "" → GONDERIM_BEKLIYOR. False in any other state (queued already,
    // claimed, sent), and always for a dispatch note (they have no queue).
    bool kuyrugaAl(qint64 indexNo, const QString& mesaj = {});
    // "" or GONDERIM_BEKLIYOR (an invoice's only) → GONDERILIYOR: the state it came from, or
    // nothing when another sender has it or it was sent.
    std::optional<QString> sahiplen(qint64 indexNo, const QString& mesaj);
    // A claim standing longer than `saniye` (its sender stopped halfway)
    // taken over: the claim renewed for this sender. False when it is
    // younger, or another sender took it over first.
    bool bayatSahiplen(qint64 indexNo, int saniye, const QString& mesaj);
    // GONDERILIYOR → GONDERILDI with the number the document was sent with.
    bool gonderildi(qint64 indexNo, const QString& eFaturaNo, const QString& mesaj);
    // GONDERILIYOR → `onceki` ("" or GONDERIM_BEKLIYOR): the send failed.
    bool birak(qint64 indexNo, const QString& onceki, const QString& mesaj);

    // The document's moves (of this kind), oldest first.
    QList<DurumGecisi> gecisler(qint64 indexNo) const;

private:
    bool gec(qint64 indexNo, const QString& eski, const QString& yeni, const QString& mesaj,
             const QString* eFaturaNo = nullptr, int bayatSaniye = -1);

    QSqlDatabase m_db;
    QString m_kullanici, m_istasyon;
    EBelgeTuru m_tur;
};

} // namespace darvo::edocs
