/*
 * Builds the column menus of the layout designer, one list for the header and footer bands and one
 * for the detail band, and reads the print font of the logged-in user. Nothing is kept between
 * calls: the lists are made anew from the connection passed in.
 */
#include "invoices/FaturaDokumAyarlari.h"

#include "accounts/SlipLookups.h"
#include "core/Session.h"
#include "db/Connection.h"
#include "shell/Kullanicilar.h"

#include <QSqlQuery>

namespace darvo::invoices {

using report::mvrTablo;

QList<report::MvrTablo> faturaBaslikTablolari(const QSqlDatabase& db)
{
    // The columns are one string of names parted by spaces, and the compiler joins the pieces with
    // nothing between them. Each piece followed by another must therefore end in a space: without
    // it "TOPLAMTUTAR" and "KALEMISKONTOSU" would fuse into one unknown name. The message entry
    // has no table behind it, so it is built directly, without mvrTablo.
    return {
        mvrTablo(db, "Başlık Bilgisi Ekle ", "Fatura", "FATURA",
                 "FATNO TARIH SAAT ODEMETARIHI OZELKOD TOPLAMTUTAR "
                 "KALEMISKONTOSU ARATOPLAM ALTISKONTO "
                 "MASRAFTUTARI KDVMATRAHI KDVTUTARI FATURATEV KDVTOPLAM "
                 "GENELTOPLAM YAZIILE ISK1 ISK2 ISK3 "
                 "IRSNO_TARIH IRSNOLARI IRSTARIHLERI KDV_1 KDV_2 KDV_3 KDV_4 "
                 "KDV_5 KDV_ET_1 KDV_ET_2 KDV_ET_3 "
                 "KDV_ET_4 KDV_ET_5 TESLIMALAN ACIKLAMA PARAKUR "
                 "DOVIZ_GENELTOPLAM TEVSIZ_GENELTOPLAM OTVTUTAR "
                 "OTVSIZ_TUTAR STOPAJ_ORAN STOPAJ_TUTAR ONCEKI_BAKIYE FATURANOTU "
                 "DOVIZ_KUR_1 DOVIZ_KUR_2 "
                 "DOVIZ_KUR_3"),
        mvrTablo(db, "Cari Bilgi Ekle ", "Cari_Baslik", "CARI_BASLIK",
                 "CARIKOD FIRMAUNVANI1 FIRMAUNVANI2 VERGIDAIRESI VERGINUMARASI "
                 "VADEOPSIYON TOPLAMBORC "
                 "TOPLAMALACAK BAKIYE ADISOYADI ISADRES1 ISADRES2 ISILCE ISILGOS "
                 "E_POSTA ISTEL ISFAX ISTEL_2 "
                 "ISTEL_3 ISTEL_4 ISFAX2 ISPOSTAKODU"),
        mvrTablo(db, "Kur Bilgisi", "Kur_Baslik", "KUR_BASLIK", "KURADI"),
        report::MvrTablo{QStringLiteral("Mesaj "), QString(), {}},
    };
}

QList<report::MvrTablo> faturaDetayTablolari(const QSqlDatabase& db)
{
    return {
        mvrTablo(db, "Ayrıntı Ekle ", "Fatura_Hareket", "FATURA_HAREKET",
                 "MIKTAR FIYAT KDV KDVMATRAHI TUTAR TOPLAMFIYAT KDVTUTARI ISK1 "
                 "ISK2 ISKTOPLAM NETFIYAT ACIKLAMA "
                 "PARAKUR OTVTUTAR MIKTAR2 BIRIM2 OTVSIZ_FIYAT"),
        mvrTablo(db, "Stok", "Stok", "STOK", "STOKAD STOKKODU BARKODNO ACIKLAMA"),
        mvrTablo(db, "Stok Birimleri", "Stok_birimler", "STOK_BIRIMLER", "BIRIMADI"),
        mvrTablo(db, "Kur Bilgisi", "Kur_Baslik", "KUR_BASLIK", "KURADI"),
    };
}

int kullaniciDokumFontu(const QSqlDatabase& db)
{
    // A setting that is empty or not a number becomes 0 through toInt.
    return currentUserSetting(db, "DOKUMFONT").toInt();
}

} // namespace darvo::invoices
