/*
 * Lets the user search the expense or the income cards and pick one. A single constructor builds
 * both windows from a set of names and ties the dataset of the search object to the list. The base
 * window works through search(), choose() and cancel(), and the outcome rests in m_secim for the
 * opener to read. The two subclasses fix the kind and supply the connection.
 */
#include "accounts/forms/TF_Kalem_Ara.h"

#include "db/Connection.h"
#include "db/DatasetModel.h"
#include "core/Session.h"
#include "ui/ErrorReporting.h"
#include "ui/FormSupport.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace darvo {

KalemAramaPenceresi::KalemAramaPenceresi(KalemArama::Tur tur, const QSqlDatabase& db, QWidget* parent)
    : PickerForm(parent), m_arama(db, tur)
{
    // The twins differ in these names only.
    struct Adlar {
        const char* nesne;
        const char* baslik;
        const char* kodEtiketi;
        const char* adEtiketi;
        const char* kodAlani;
        const char* adAlani;
        const char* kodSutunu;
        const char* adSutunu;
    };
    // The texts are matched to the fields of Adlar by position. All are plain char pointers, so a
    // swapped pair would still compile and show up just as a wrong caption or column.
    static const Adlar gider{"F_Gider_Ara", "Genel Gider Ara", "Gider Kodu :", "Gider  Adı :",
                             "GIDERKODU",   "GIDERAD",         "Gider Kodu",   "Gider Adı"};
    static const Adlar gelir{"F_Gelir_Ara", "Servis/Hizmet/Gelir Ara", "SHG Kodu :", "SHG Adı :",
                             "GELIRKODU",   "GELIRAD",                 "SHG Kodu",   "SHG Adı"};
    const Adlar& a = tur == KalemArama::Tur::Gider ? gider : gelir;
    setObjectName(QString::fromUtf8(a.nesne));
    setWindowTitle(QString::fromUtf8(a.baslik));

    Kod = addSearchField(QString::fromUtf8(a.kodEtiketi), KalemArama::KodUzunlugu);
    Ad = addSearchField(QString::fromUtf8(a.adEtiketi), KalemArama::AdUzunlugu);
    auto* model = new DatasetModel(&m_arama.liste(), this);
    model->setColumns({{QString::fromUtf8(a.kodAlani), QString::fromUtf8(a.kodSutunu)},
                       {QString::fromUtf8(a.adAlani), QString::fromUtf8(a.adSutunu)},
                       {QStringLiteral("ACIKLAMA"), QStringLiteral("Açıklama")}});
    setUpList(m_arama.liste(), model);
    // Widths come after the model is handed over, since a table view without columns has none to
    // size.
    Liste->setColumnWidth(0, 120);
    Liste->setColumnWidth(1, 220);
    resize(640, 420);
    Kod->setFocus();
}

KalemAramaPenceresi::~KalemAramaPenceresi() = default;

void KalemAramaPenceresi::search()
{
    m_arama.ara(Kod->text(), Ad->text());
}

bool KalemAramaPenceresi::choose()
{
    // The result replaces an earlier choice even when it is empty, so secim() does not keep an old
    // row after a failed attempt.
    m_secim = m_arama.sec();
    return m_secim.has_value();
}

void KalemAramaPenceresi::cancel()
{
    m_secim.reset();
}

// Without a database of its own the picker uses the program's main connection.
TF_Gider_Ara::TF_Gider_Ara(QWidget* parent) : TF_Gider_Ara(Connection::main(), parent) {}
TF_Gider_Ara::TF_Gider_Ara(const QSqlDatabase& db, QWidget* parent)
    : KalemAramaPenceresi(KalemArama::Tur::Gider, db, parent)
{
}

TF_Gelir_Ara::TF_Gelir_Ara(QWidget* parent) : TF_Gelir_Ara(Connection::main(), parent) {}
TF_Gelir_Ara::TF_Gelir_Ara(const QSqlDatabase& db, QWidget* parent)
    : KalemAramaPenceresi(KalemArama::Tur::Gelir, db, parent)
{
}

} // namespace darvo
