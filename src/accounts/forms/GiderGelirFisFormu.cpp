#include "accounts/forms/GiderGelirFisFormu.h"

#include "db/Connection.h"
#include "db/DatasetModel.h"
#include "db/Errors.h"
#include "db/Formats.h"
#include "accounts/AccountPicks.h"
#include "core/Pickers.h"
#include "core/Session.h"
#include "ui/AmountCells.h"
#include "ui/ErrorReporting.h"
#include "ui/FieldBinder.h"
#include "ui/MessageBoxes.h"
#include "ui/TDBLabel.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QTableView>
#include <QVBoxLayout>

namespace darvo {

namespace {

// The line grid: the card's name and the currency's name shown beside the
// line's own columns.
class SatirModeli : public DatasetModel {
public:
    SatirModeli(Dataset* ds, GGTur tur, QObject* parent) : DatasetModel(ds, parent), m_tur(tur) { yukle(); }

    void yukle()
    {
        const GGTanim& t = ggTanim(m_tur);
        m_adlar.clear();
        QSqlQuery q(Connection::main());
        if (q.exec(QStringLiteral("SELECT %1, %2 FROM %3").arg(t.kodAlani, t.adAlani, t.kartTablosu))) {
            while (q.next())
                m_adlar.insert(q.value(0).toString(), q.value(1).toString());
        }
        m_kurlar.clear();
        QSqlQuery k(Connection::main());
        if (k.exec(QStringLiteral("SELECT KURNO, KURADI FROM KUR_BASLIK"))) {
            while (k.next())
                m_kurlar.insert(k.value(0).toInt(), k.value(1).toString());
        }
    }

    QVariant data(const QModelIndex& index, int role) const override
    {
        if (role == Qt::DisplayRole && dataset() && dataset()->isActive() && index.row() < dataset()->recordCount()) {
            const GGTanim& t = ggTanim(m_tur);
            if (index.column() == 1) {
                const QVariant kod = dataset()->valueAt(index.row(), dataset()->fieldIndex(t.kodAlani));
                return m_adlar.value(kod.toString());
            }
            if (index.column() == 4) {
                const QVariant pb = dataset()->valueAt(index.row(), dataset()->fieldIndex(QStringLiteral("PARABIRIMI")));
                if (!pb.isNull())
                    return m_kurlar.value(pb.toInt(), pb.toString());
            }
        }
        return DatasetModel::data(index, role);
    }

private:
    GGTur m_tur;
    QHash<QString, QString> m_adlar;
    QHash<int, QString> m_kurlar;
};

QLabel* etiket(const QString& text, QWidget* parent)
{
    return new QLabel(text, parent);
}

} // namespace

GiderGelirFisFormu::GiderGelirFisFormu(GGTur tur, Bulucu bulucu, QWidget* parent)
    : QWidget(parent),
      m_tur(tur),
      m_bulucu(std::move(bulucu)),
      m_belge(std::make_unique<Document>(Connection::main(), fisTanimi(tur)))
{
    kur();
}

GiderGelirFisFormu::~GiderGelirFisFormu()
{
    // The bar and the bindings go before the datasets they watch.
    delete m_nav;
    m_nav = nullptr;
    delete m_baslikAlanlari;
    m_baslikAlanlari = nullptr;
}

void GiderGelirFisFormu::kur()
{
    const bool gider = m_tur == GGTur::Gider;
    setWindowTitle(gider ? QStringLiteral("Genel Gider Fişi") : QStringLiteral("SHG Fişi"));
    Document& b = *m_belge;
    b.message = [this](const QString& title, const QString& text) {
        UyariEkrani(title == QStringLiteral("Hata") ? 1 : 0, title, text, QStringLiteral("Tamam"), {}, false, this);
    };
    b.focus = [this](const QString& field) {
        if (QWidget* w = m_alanKontrolu.value(field))
            w->setFocus();
    };
    b.open();

    auto* kok = new QVBoxLayout(this);
    kok->setContentsMargins(4, 4, 4, 0);

    auto* baslik = etiket(gider ? QStringLiteral("                                       GENEL GİDER FİŞİ ")
                                : QStringLiteral("                                       SERVİS HİZMET GELİR FİŞİ"),
                          this);
    QFont f = baslik->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 4);
    baslik->setFont(f);
    kok->addWidget(baslik);

    auto* ust = new QHBoxLayout;
    kok->addLayout(ust);

    auto* fisKutusu = new QGroupBox(gider ? QStringLiteral(" Genel Gider Fişi Bilgileri ") : QStringLiteral("SHG Fişi Bilgileri "), this);
    auto* g = new QGridLayout(fisKutusu);
    m_seri = new QLineEdit(fisKutusu);
    m_seri->setMaxLength(2);
    m_seri->setFixedWidth(40);
    m_numara = new QLineEdit(fisKutusu);
    m_tarih = new QDateEdit(fisKutusu);
    m_tarih->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    m_tarih->setCalendarPopup(true);
    m_ozelKod = new QLineEdit(fisKutusu);
    m_ozelKod->setMaxLength(10);
    m_not = new QLineEdit(fisKutusu);
    m_not->setMaxLength(40);
    m_merkez = new QComboBox(fisKutusu);
    m_merkez->setPlaceholderText(QStringLiteral("<Seçimsiz>"));
    auto* noSatiri = new QHBoxLayout;
    noSatiri->addWidget(m_seri);
    noSatiri->addWidget(m_numara, 1);
    g->addWidget(etiket(QStringLiteral("Fis No"), fisKutusu), 0, 0);
    g->addLayout(noSatiri, 0, 1);
    g->addWidget(etiket(QStringLiteral("Tarih"), fisKutusu), 1, 0);
    g->addWidget(m_tarih, 1, 1);
    g->addWidget(etiket(QStringLiteral("Özel Kod"), fisKutusu), 2, 0);
    g->addWidget(m_ozelKod, 2, 1);
    g->addWidget(etiket(QStringLiteral("Fiş Notu"), fisKutusu), 3, 0);
    g->addWidget(m_not, 3, 1);
    g->addWidget(etiket(QStringLiteral("S Merkezi"), fisKutusu), 4, 0);
    g->addWidget(m_merkez, 4, 1);
    ust->addWidget(fisKutusu, 2);

    auto* cariKutusu = new QGroupBox(QStringLiteral("Cari Bilgileri"), this);
    auto* c = new QGridLayout(cariKutusu);
    m_cariKodu = new QComboBox(cariKutusu);
    m_cariKodu->setObjectName(QStringLiteral("cariKodu"));
    m_cariAdi = new QComboBox(cariKutusu);
    m_adres = new QLabel(cariKutusu);
    m_adres->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_adres->setWordWrap(true);
    c->addWidget(etiket(QStringLiteral("Kodu"), cariKutusu), 0, 0);
    c->addWidget(m_cariKodu, 0, 1);
    c->addWidget(etiket(QStringLiteral("Adı"), cariKutusu), 1, 0);
    c->addWidget(m_cariAdi, 1, 1);
    c->addWidget(m_adres, 2, 0, 1, 2);
    c->setColumnStretch(1, 1);
    c->setRowStretch(2, 1);
    ust->addWidget(cariKutusu, 3);

    merkezleriDoldur();
    carileriDoldur();

    m_baslikAlanlari = new FieldBinder(&b.header(), this);
    m_baslikAlanlari->bind(m_seri, QStringLiteral("BORNOSOL"));
    m_baslikAlanlari->bind(m_numara, QStringLiteral("BORNOSAG"));
    m_baslikAlanlari->bind(m_tarih, QStringLiteral("TARIH"));
    m_baslikAlanlari->bind(m_ozelKod, QStringLiteral("OZELKOD"));
    m_baslikAlanlari->bind(m_not, QStringLiteral("ACIKLAMA"));
    m_baslikAlanlari->bind(m_merkez, QStringLiteral("S_MERKEZI"));
    m_baslikAlanlari->bind(m_cariKodu, QStringLiteral("CARIKOD"));
    m_baslikAlanlari->bind(m_cariAdi, QStringLiteral("CARIKOD"));
    m_alanKontrolu = {{QStringLiteral("BORNOSOL"), m_seri}, {QStringLiteral("BORNOSAG"), m_numara},
                      {QStringLiteral("TARIH"), m_tarih}, {QStringLiteral("CARIKOD"), m_cariKodu}};

    const GGTanim& t = ggTanim(m_tur);
    m_izgara = new QTableView(this);
    m_satirModeli = new SatirModeli(&b.lines(), m_tur, this);
    m_satirModeli->setColumns({{t.kodAlani, gider ? QStringLiteral("Gider Kodu") : QStringLiteral("Gelir Kodu"), -1},
                               {QStringLiteral("#AD"), gider ? QStringLiteral("Gider Adı") : QStringLiteral("Gelir Adı"), -1},
                               {QStringLiteral("ACIKLAMA"), QStringLiteral("Açıklama"), -1},
                               {QStringLiteral("TUTARI"), QStringLiteral("Tutar"), 2},
                               {QStringLiteral("PARABIRIMI"), QStringLiteral("P.Birimi"), -1},
                               {QStringLiteral("PARAKUR"), QStringLiteral("Para Kuru"), 2}});
    m_izgara->setModel(m_satirModeli);
    m_izgara->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
    m_izgara->setColumnWidth(0, 110);
    m_izgara->setColumnWidth(1, 200);
    m_izgara->verticalHeader()->setDefaultSectionSize(22);
    new AmountCells(m_izgara, m_satirModeli, {QStringLiteral("TUTARI"), QStringLiteral("PARAKUR")});
    kok->addWidget(m_izgara, 1);
    m_izgara->installEventFilter(this);
    // Currency and rate follow an amount: without one the cursor goes back.
    connect(m_izgara->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& now, const QModelIndex&) {
                Dataset& l = m_belge->lines();
                if (now.isValid() && now.column() >= 4 && l.isEditing()
                    && l.decimal(QStringLiteral("TUTARI")).isZero())
                    QMetaObject::invokeMethod(this, [this, row = now.row()] {
                        m_izgara->setCurrentIndex(m_satirModeli->index(row, 3));
                    }, Qt::QueuedConnection);
            });

    auto* alt = new QHBoxLayout;
    alt->addStretch(1);
    m_toplam = new QLabel(this);
    QFont tf = m_toplam->font();
    tf.setBold(true);
    m_toplam->setFont(tf);
    alt->addWidget(etiket(QStringLiteral("Toplam Tutar"), this));
    alt->addWidget(m_toplam);
    kok->addLayout(alt);

    m_nav = new TDBLabel(this);
    m_nav->setDataSource(&b.header());
    m_nav->setDataSourceCaption(QStringLiteral("Cari Bordro"));
    m_nav->setButtonVisible(TDBLabel::Bul, false);
    kok->addWidget(m_nav);

    // The line's card comes from the picker when a line is started.
    b.lines().afterInsert += [this](Dataset&) { yeniSatir(); };
    connect(&b.header(), &Dataset::stateChanged, this, [this] { kilitleriAyarla(); });
    connect(&b.header(), &Dataset::currentChanged, this, [this] { baslikGoster(); });
    connect(&b.header(), &Dataset::rowChanged, this, [this] { baslikGoster(); });
    connect(&b.header(), &Dataset::scrolled, this, [this] { baslikGoster(); });

    m_numara->installEventFilter(this);
    m_cariKodu->installEventFilter(this);
    new KeyPreview(this, [this](QKeyEvent* e) { return tusIsle(e); });
    kilitleriAyarla();
    baslikGoster();
}

void GiderGelirFisFormu::merkezleriDoldur()
{
    m_merkez->clear();
    m_merkez->addItem(QStringLiteral("<Seçimsiz>"), QVariant());
    QSqlQuery q(Connection::main());
    if (q.exec(QStringLiteral("SELECT INDEXNO, ACIKLAMA FROM SORUMLULUK_MERKEZI WHERE AKTIF = 1 ORDER BY ACIKLAMA"))) {
        while (q.next())
            m_merkez->addItem(q.value(1).toString(), q.value(0));
    }
}

void GiderGelirFisFormu::carileriDoldur()
{
    m_cariKodu->clear();
    m_cariAdi->clear();
    QSqlQuery q(Connection::main());
    if (q.exec(QStringLiteral("SELECT CARIKOD, ADISOYADI FROM CARI_BASLIK ORDER BY CARIKOD"))) {
        while (q.next()) {
            m_cariKodu->addItem(q.value(0).toString(), q.value(0));
            m_cariAdi->addItem(q.value(1).toString(), q.value(0));
        }
    }
    m_cariAdi->model()->sort(0);
}

void GiderGelirFisFormu::kilitleriAyarla()
{
    // Series and number belong to a new slip only.
    const bool yeni = m_belge->header().state() == Dataset::State::Insert;
    m_seri->setReadOnly(!yeni);
    m_numara->setReadOnly(!yeni);
}

void GiderGelirFisFormu::baslikGoster()
{
    Dataset& h = m_belge->header();
    const bool var = h.isActive() && !h.isEmpty();
    m_toplam->setText(var ? formatAmount(h.decimal(QStringLiteral("TOPLAMTUTAR"))) : QString());
    QString adres;
    if (var && !h.text(QStringLiteral("CARIKOD")).isEmpty()) {
        QSqlQuery q(Connection::main());
        q.prepare(QStringLiteral("SELECT HANGIADRES, EVADRES1, EVADRES2, EVILGOS, EVILCE, ISADRES1, ISADRES2, ISILGOS, ISILCE, "
                                 "VERGIDAIRESI, VERGINUMARASI FROM CARI_BASLIK WHERE CARIKOD = ?"));
        q.addBindValue(h.text(QStringLiteral("CARIKOD")));
        if (q.exec() && q.next()) {
            // Home (0) or work (1) address, as the account uses it.
            const int o = q.value(0).toInt() == 0 ? 1 : 5;
            auto parca = [&](int i) { return q.value(i).toString().trimmed(); };
            QStringList satirlar{parca(o), parca(o + 1)};
            satirlar << QStringList{parca(o + 3), parca(o + 2)}.filter(QRegularExpression(QStringLiteral("\\S"))).join(QStringLiteral(" / "));
            satirlar << QStringList{parca(9), parca(10)}.filter(QRegularExpression(QStringLiteral("\\S"))).join(QStringLiteral("  "));
            satirlar.removeAll(QString());
            adres = satirlar.join(QLatin1Char('\n'));
        }
    }
    m_adres->setText(adres);
}

void GiderGelirFisFormu::FormActivate()
{
    runAction([this] {
        const OpenRequest istek = takeRequest();
        const bool yeni = istek.newRecord;
        m_belge->activate(yeni);
        if (yeni)
            m_cariKodu->setFocus();
        const QString no = istek.key;
        if (!no.isEmpty() && !m_belge->showSlip(no)) {
            UyariEkrani(1, QStringLiteral("Hata"), QStringLiteral("Kayıt Bulunamadı !\rF5 Yapın"), QStringLiteral("Tamam"), {},
                        false, this);
            m_kapatSorma = true;
            closeForm(this);
        }
    });
}

bool GiderGelirFisFormu::tusIsle(QKeyEvent* event)
{
    bool used = false;
    const bool completed = runAction([&] {
        // Enter in the account code picks the account before the key filter
        // would move on to the next field.
        const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
        // The expense slip picks from the name as well.
        QWidget* odak = QApplication::focusWidget();
        const bool cariAlani = odak == m_cariKodu || (odak == m_cariAdi && m_tur == GGTur::Gider);
        if (enter && cariAlani && m_belge->header().isEditing()) {
            cariSec();
            used = true;
            return;
        }
        used = applyFormKeys(this, event, [this](int key, Qt::KeyboardModifiers mods) {
            return formTusu(key, mods) || m_nav->keyp(key, mods);
        });
    });
    return used || !completed;
}

bool GiderGelirFisFormu::formTusu(int key, Qt::KeyboardModifiers)
{
    switch (key) {
    case Qt::Key_F2:
        m_belge->finishAndStartNew();
        m_cariKodu->setFocus();
        return true;
    case Qt::Key_F10:
        bulucuyuAc();
        return true;
    default:
        return false;
    }
}

void GiderGelirFisFormu::bulucuyuAc()
{
    m_belge->dropEmptySlip();
    if (!m_bulucu)
        return;
    const QString secilen = m_bulucu(this);
    if (!secilen.isEmpty())
        m_belge->chooseFromFinder(secilen);
}

void GiderGelirFisFormu::cariSec()
{
    const auto cari = Pickers::pick<AccountPicker>();
    if (!cari || cari->code.isEmpty())
        return;
    if (m_cariKodu->findData(cari->code) < 0)
        carileriDoldur();
    m_belge->header().setValue(QStringLiteral("CARIKOD"), cari->code);
    m_seri->setFocus();
}

void GiderGelirFisFormu::yeniSatir()
{
    const auto kalem = m_tur == GGTur::Gider ? Pickers::pick<ExpenseItemPicker>() : Pickers::pick<IncomeItemPicker>();
    if (!kalem || kalem->code.isEmpty())
        return;
    const QString kod = kalem->code;
    static_cast<SatirModeli*>(m_satirModeli)->yukle();
    m_belge->lines().setValue(ggTanim(m_tur).kodAlani, kod);
    const QModelIndex aciklama = m_satirModeli->index(m_belge->lines().recNo(), 2);
    m_izgara->setCurrentIndex(aciklama);
}

void GiderGelirFisFormu::izgarayaGirildi()
{
    runAction([this] {
        m_nav->setDataSource(&m_belge->lines());
        m_nav->setDataSourceCaption(m_tur == GGTur::Gider ? QStringLiteral("Bordro Hareket") : QStringLiteral("SHG Hareket"));
        m_belge->enterLines();
        if (!m_izgara->currentIndex().isValid() && m_belge->lines().recordCount() > 0)
            m_izgara->setCurrentIndex(m_satirModeli->index(0, 0));
    });
}

void GiderGelirFisFormu::izgaradanCikildi()
{
    m_nav->setDataSource(&m_belge->header());
    m_nav->setDataSourceCaption(m_tur == GGTur::Gider ? QStringLiteral("Genel Gider") : QStringLiteral("Gelir Gider"));
}

bool GiderGelirFisFormu::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_izgara) {
        if (event->type() == QEvent::FocusIn)
            izgarayaGirildi();
        else if (event->type() == QEvent::FocusOut && !m_izgara->isAncestorOf(QApplication::focusWidget()))
            izgaradanCikildi();
    } else if (watched == m_numara) {
        if (event->type() == QEvent::FocusIn)
            runAction([this] { m_belge->proposeNumber(); });
        else if (event->type() == QEvent::FocusOut)
            runAction([this] { m_belge->checkNumberOnLeave(); });
    }
    return QWidget::eventFilter(watched, event);
}

void GiderGelirFisFormu::closeEvent(QCloseEvent* event)
{
    bool kapat = true;
    runAction([&] {
        if (!m_kapatSorma && m_belge->savedLineCount() > 0 && !Pickers::pick<LeaveQuestion>().value_or(false)) {
            kapat = false;
            return;
        }
        m_belge->close();
    });
    if (kapat)
        event->accept();
    else
        event->ignore();
}

} // namespace darvo
