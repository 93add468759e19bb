#pragma once
// The provinces and their districts as the province editor (TF_Il_Ilce)
// keeps them: CARI_IL and CARI_ILCE. The account cards read the same rows
// under their other names (CARI_ILX, CARI_ILCEX), so whatever is added here
// is offered on the cards at once.
//
// The district list follows the current province and a new district takes
// its province. A new province's number comes from the database's generator
// (the 81 provinces carry their plate codes). Adding asks the add right of
// "İl İlçe Tanımları" ("a013" E), a change D, a delete S.

#include "db/Dataset.h"

#include <QChar>
#include <QSqlDatabase>
#include <QString>

#include <functional>

namespace darvo {

class IlIlce {
public:
    static constexpr const char* HakKodu = "a013";

    struct Etkilesim {
        // The rights check, which tells the user itself when it refuses.
        // Empty: everything is allowed.
        std::function<bool(const QString& kod, QChar harf)> hak;
        std::function<void(const QString& metin)> uyari;
    };

    IlIlce(const QSqlDatabase& db, Etkilesim etkilesim);
    IlIlce(const IlIlce&) = delete;
    IlIlce& operator=(const IlIlce&) = delete;

    Dataset& iller() { return m_iller; }
    Dataset& ilceler() { return m_ilceler; }
    void open();

    // "İl Ekle" / "ilçe Ekle": adds and saves one row with the typed name.
    // A blank name adds nothing and says so; so does a district without a
    // province to go under.
    void ilEkle(const QString& ad);
    void ilceEkle(const QString& ad);
    // "Kaydet": saves what is being written, provinces first.
    void kaydet();
    // "İptal": drops what is being written.
    void iptal();

    static QString adBosMetni() { return QStringLiteral("Adı Girilmesi Gerekli !"); }
    static QString ilYokMetni() { return QStringLiteral("İlçe Eklemek İçin Önce İl Seçiniz !"); }

private:
    void hakIste(QChar harf) const;
    void ekle(Dataset& ds, const QString& alan, const QString& ad);

    Etkilesim m_etkilesim;
    Dataset m_iller;
    Dataset m_ilceler;
};

} // namespace darvo
