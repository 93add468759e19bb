#pragma once
// Writing a run of instalments ("Senetleri Aktar (F2)", "Çek Aktar (F3)"):
// one received note or cheque and one collection-slip line per instalment.
//
// The first item is entered through the ordinary entry window (handed in as
// `ilkEvrak`), every further one copies its drawer data; a cheque asks for
// each further cheque's number ("Çekno Girişi"), the previous answer as the
// preset. Notes carry the amount in words (YAZIILE) with the firm's currency
// name and "Krs", the first one too. Line keys come from the lines'
// generator; the rate is written as given.
//
// Row by row, each statement on its own: a line the database refuses takes
// its row's item with it, the message is shown and the run stops; earlier
// rows stay.

#include "core/Pickers.h"
#include "document/TaksitPlani.h"
#include "accounts/AccountSlipPicks.h"

#include <QSqlDatabase>

#include <functional>

namespace darvo {
class UserPort;
}

namespace darvo::portfolio {

struct TaksitHedefi {
    bool cek = false;
    QString cariKod;
    QString cariAdi;
    qint64 hedefBordroIndexNo = 0;
    int paraBirimi = 0;
    Decimal kur = Decimal(1);
    QString kasaKodu;
};

struct TaksitSonucu {
    int yazilan = 0;         // rows whose item and line were written
    QString durma;           // why the run stopped early; empty when complete
    QStringList portfoyNolari;
};

class TaksitAktarimi {
public:
    using IlkEvrak = std::function<std::optional<GirilenCekSenet>(const ReceivedItemEntry::Args&)>;

    TaksitAktarimi(const QSqlDatabase& db, UserPort& port, IlkEvrak ilkEvrak);

    TaksitSonucu aktar(const std::vector<Taksit>& plan, const TaksitHedefi& hedef);

private:
    qint64 senetYaz(const GirilenCekSenet& ilk, const TaksitHedefi& hedef, const Decimal& tutar, QString& aciklama);
    qint64 cekYaz(const GirilenCekSenet& ilk, const TaksitHedefi& hedef, const QString& cekNo, QString& aciklama);
    QString yaziIle(const Decimal& tutar);

    QSqlDatabase m_db;
    UserPort& m_port;
    IlkEvrak m_ilkEvrak;
    QString m_paraBirimiAdi;
};

} // namespace darvo::portfolio
