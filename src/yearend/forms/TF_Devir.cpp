/*
 * Leads the user through preparing a new year, then runs the chosen carry steps into it. kur()
 * asks for the file name, confirmation and date, opens or creates the new year, and builds the
 * registered tabs, which use this window as their environment. From there a new year is filled
 * once by devriBaslat(), while an existing one only takes re-carries started by the tabs. m_devri
 * owns the new year's connection and file, so the tabs are deleted before it is given up,
 * published or destroyed. Questions, runs and reports go through replaceable function members.
 */
#include "yearend/forms/TF_Devir.h"

#include "core/Pickers.h"
#include "db/Errors.h"
#include "shell/forms/TF_Firma.h"
#include "shell/forms/TF_ParaKuru.h"
#include "ui/AreaRegistry.h"
#include "ui/FormSupport.h"
#include "ui/MessageBoxes.h"
#include "yearend/YenidenTasima.h"
#include "yearend/forms/DevirYurutucu.h"
#include "yearend/forms/TFormYeniFirmaAdi.h"

#include <QCalendarWidget>
#include <QCloseEvent>
#include <QDateEdit>
#include <QFont>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace darvo::yearend {

namespace {

const QString kBaslik = QStringLiteral("Yeni Yıla Devir İşlemleri");
const QString kEtiket = QStringLiteral("  Devir İşlemi İle  Verileriniz");

} // namespace

// Ties each question to its real dialog. The other constructor accepts a different set of answers,
// so kur() itself never names a dialog. The lambdas keep the raw parent pointer, which therefore
// has to outlive them.
TF_Devir::Sorular TF_Devir::gercekSorular(QWidget* parent)
{
    Sorular s;
    s.dosyaAdi = [parent](const QString& oneri) { return TFormYeniFirmaAdi::sor(parent, oneri); };
    s.onay = [](const QString& metin) { return evetHayir(metin); };
    s.devirTarihi = [] {
        return Pickers::pick<DatePrompt>({QStringLiteral("Devir Tarihi Giriniz"), 0,
                                          QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"))});
    };
    s.bilgi = [](const QString& baslik, const QString& metin) { bildirimGoster(baslik, metin); };
    s.kurlar = [parent](const QSqlDatabase& yeni, const QDate& tarih) {
        auto* w = new TF_ParaKuru(yeni);
        w->Takvim->setSelectedDate(tarih);
        showModalUntilClosed(w, parent);
    };
    s.firma = [parent](const QSqlDatabase& yeni) { showModalUntilClosed(new TF_Firma(yeni), parent); };
    return s;
}

// Delegates with empty questions and fills them in afterwards, because without a form host the
// dialogs take this window as their parent.
TF_Devir::TF_Devir(QWidget* parent) : TF_Devir(Settings(), Connection::main(), Sorular(), parent)
{
    FormHost* host = formHost();
    m_sor = gercekSorular(host ? host->dialogParent() : this);
}

TF_Devir::TF_Devir(const Settings& ayarlar, const QSqlDatabase& eskiYil, Sorular sorular, QWidget* parent)
    : QWidget(parent), m_ayarlar(ayarlar), m_eskiDb(eskiYil), m_sor(std::move(sorular))
{
    setWindowTitle(kBaslik);
    setAttribute(Qt::WA_DeleteOnClose);
    auto* lay = new QVBoxLayout(this);
    auto* ust = new QHBoxLayout;
    ust->addWidget(new QLabel(QStringLiteral("Devir Tarihi : "), this));
    DevirTarihi = new QDateEdit(this);
    DevirTarihi->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    // Display only: kur() writes the answered date here, and the carry reads m_tarih.
    DevirTarihi->setEnabled(false);
    ust->addWidget(DevirTarihi);
    ust->addStretch(1);
    DevriBaslat = new QPushButton(QStringLiteral("Devri Başlat"), this);
    Kapat = new QPushButton(QStringLiteral("Kapat"), this);
    ust->addWidget(DevriBaslat);
    ust->addWidget(Kapat);
    lay->addLayout(ust);
    Label5 = new QLabel(kEtiket, this);
    QFont kalin = Label5->font();
    kalin.setBold(true);
    Label5->setFont(kalin);
    lay->addWidget(Label5);
    PageControl1 = new QTabWidget(this);
    lay->addWidget(PageControl1, 1);

    // The window closes whether or not the carry succeeded.
    connect(DevriBaslat, &QPushButton::clicked, this, [this] {
        devriBaslat();
        close();
    });
    connect(Kapat, &QPushButton::clicked, this, &QWidget::close);
    // Long work goes through this member. An empty optional means the run gave no report, and the
    // callers then stop without showing one.
    calistirici = [this](const QString& baslik, const std::function<DevirRaporu(DevirIlerlemesi&)>& is) {
        return pencereliCalistir(this, baslik, is);
    };
    raporGosterici = [this](const QString& baslik, const DevirRaporu& rapor) { raporuGoster(this, baslik, rapor); };
}

TF_Devir::~TF_Devir()
{
    // The tabs go first: they may hold queries on the new year's connection.
    qDeleteAll(m_sekmeler);
    m_sekmeler.clear();
    m_devri.reset();
}

void TF_Devir::closeEvent(QCloseEvent* e)
{
    // A year prepared and not published is given up; the lock is let go.
    qDeleteAll(m_sekmeler);
    // The destructor deletes the tabs in this list too, so it must be emptied here or they would
    // be deleted twice.
    m_sekmeler.clear();
    if (m_devri)
        m_devri->vazgec();
    QWidget::closeEvent(e);
}

QSqlDatabase TF_Devir::yeniYil() const
{
    // Before kur() has created m_devri this is an invalid QSqlDatabase, and devirYili() is 0.
    return m_devri ? m_devri->yeni() : QSqlDatabase();
}

int TF_Devir::devirYili() const
{
    return m_devri ? m_devri->yer().devirYili : 0;
}

// Tabs appear in registration order; an empty producer or a null tab is left out, with no blank
// page in its place. Their constructors may ask for the new year and the date, so m_devri and
// m_tarih must be set first.
void TF_Devir::sekmeleriKur()
{
    for (const SekmeUretici& uret : kayitliSekmeler()) {
        if (!uret)
            continue;
        DevirSekmesi* s = uret(*this, PageControl1);
        if (!s)
            continue;
        m_sekmeler << s;
        PageControl1->addTab(s, s->baslik());
    }
    if (PageControl1->count() > 0)
        PageControl1->setCurrentIndex(0);
}

// Returns true once the window is ready for use, and false when the user backs out or something
// fails. The order matters: the tabs need the open new year and the date, the reference copy needs
// the tabs' steps, and the rates are asked for once the new year has been made.
bool TF_Devir::kur()
{
    const QString eskiYil = m_ayarlar.activeYear();
    const QString mevcut = m_ayarlar.defaultFirm();
    YeniYilYeri yer;
    // Only a rejected file name asks again. A cancelled question or a DevirHatasi while working
    // out the place of the new year ends the set-up.
    for (;;) {
        const std::optional<QString> yazilan = m_sor.dosyaAdi(mevcut);
        if (!yazilan)
            return false;
        QString hata;
        const QString ad = yeniFirmaDosyasi(*yazilan, mevcut, &hata);
        if (!hata.isEmpty()) {
            m_sor.bilgi(kBaslik, hata);
            continue;
        }
        try {
            yer = YeniYilYeri::ayarlardan(m_ayarlar, baglantiGirisi(m_eskiDb), ad);
        } catch (const DevirHatasi& e) {
            m_sor.bilgi(kBaslik, e.metin());
            return false;
        }
        break;
    }
    // For a firm file A in 2024 going to B in 2025 this reads "A-2024 --> B-2025"; both
    // confirmations show it.
    const QString yol = mevcut + QLatin1Char('-') + eskiYil + QStringLiteral(" --> ") + yer.dosyaAdi + QLatin1Char('-')
                        + QString::number(yer.devirYili);
    if (!m_sor.onay(QStringLiteral("Devir İşlemi Başlatılıyor Devam Etmek İstediğinize Emin misiniz?\r") + yol))
        return false;

    m_devri = std::make_unique<YeniYilDevri>(yer, baglantiGirisi(m_eskiDb));
    m_vardi = m_devri->yeniYilVar();
    if (m_vardi
        && !m_sor.onay(QStringLiteral("Bu Firma Daha Önce Aktarılmış Devam Etmek İstediğinizden Eminmisiniz? \r") + yol))
        return false;

    // Shared way out for errors from here on: gives up the new year before showing the reason, and
    // returns false so that a catch block can return the call directly.
    const auto hata = [this](const QString& neden) {
        m_devri->vazgec();
        m_sor.bilgi(kBaslik, QStringLiteral("Devir Firmasında Hata Oluştu İşlem Devam Edilemez\r") + neden);
        return false;
    };
    try {
        // An existing year is opened for re-carries; otherwise the new year
        // is made from the template under its temporary name.
        if (m_vardi)
            m_devri->mevcutuAc();
        else
            m_devri->olustur();
    } catch (const DevirHatasi& e) {
        return hata(e.metin());
    } catch (const DatabaseError& e) {
        return hata(e.message());
    }
    m_sor.bilgi(QStringLiteral("Bilgilendirme"), QStringLiteral("Devir İşlemi Bağlantısı Yapıldı"));

    const std::optional<QDate> tarih = m_sor.devirTarihi();
    if (!tarih) {
        m_devri->vazgec();
        return false;
    }
    // Set before either call to sekmeleriKur(), since the tabs take their starting date from
    // devirTarihi().
    m_tarih = *tarih;
    DevirTarihi->setDate(m_tarih);

    if (m_vardi) {
        // Re-carries only: the tabs offer their own buttons.
        DevriBaslat->setVisible(false);
        sekmeleriKur();
        return true;
    }
    try {
        // The steps' own reference tables come with the transfer's: the
        // tabs are built first, each step asked with its default options.
        sekmeleriKur();
        // Collects from the tabs without looking at devredilecek(), because a tab can still be
        // ticked or unticked after the copy. The steps made here serve only to name their tables
        // and are dropped at once.
        QStringList ek;
        for (DevirSekmesi* s : std::as_const(m_sekmeler))
            if (const auto adim = s->adim())
                ek << adim->referansTablolari();
        // The copy has nothing to report, so it returns an empty DevirRaporu; only whether the run
        // completed counts.
        const auto r = calistirici(kBaslik, [&](DevirIlerlemesi& i) {
            m_devri->referanslariKopyala(ek, i);
            return DevirRaporu();
        });
        if (!r) {
            m_devri->vazgec();
            return false;
        }
    } catch (const DevirHatasi& e) {
        return hata(e.metin());
    } catch (const DatabaseError& e) {
        return hata(e.message());
    }
    Label5->setText(kEtiket + QLatin1Char(' ') + QString::number(m_devri->yer().devirYili)
                    + QStringLiteral(" Yılına  Aktarılacak !..."));
    try {
        // No vazgec() here: kurlariAl() has already given up the year when it returns false.
        if (!kurlariAl())
            return false;
    } catch (const DevirHatasi& e) {
        return hata(e.metin());
    } catch (const DatabaseError& e) {
        return hata(e.message());
    }
    m_sor.bilgi(QStringLiteral("Dikkat"), QStringLiteral("Devire İşlemine Devam Etmek için Firma Bilgilerini Günceleyiniz"));
    // Opened on the new year's connection, so the edits go there and not to the earlier year. The
    // tabs' listeners are told once the window is closed.
    m_sor.firma(yeniYil());
    yeniYilDegisti();
    return true;
}

std::vector<std::unique_ptr<DevirAdimi>> TF_Devir::secilenAdimlar() const
{
    // Two filters apply: the tab must be marked to go over, and it must yield a step.
    // SecmeliDevirSekmesi, for one, yields null while no table is ticked. The caller owns the
    // steps, which are built anew on each call.
    std::vector<std::unique_ptr<DevirAdimi>> out;
    for (DevirSekmesi* s : std::as_const(m_sekmeler)) {
        if (!s->devredilecek())
            continue;
        if (auto a = s->adim())
            out.push_back(std::move(a));
    }
    return out;
}

QStringList TF_Devir::eksikKurlar() const
{
    // sahip keeps the steps alive while adimlar passes plain pointers to them; it must last until
    // eksikKurAdlari() returns.
    const auto sahip = secilenAdimlar();
    QList<DevirAdimi*> adimlar;
    for (const auto& a : sahip)
        adimlar << a.get();
    return m_devri->eksikKurAdlari(adimlar, m_tarih);
}

bool TF_Devir::kurlariAl()
{
    // Asked only for the currencies the carry reads a rate of (the ticked
    // tabs' foreign-currency accounts and stocks): a lira-only firm is not
    // sent to the rate window. And the set-up waits for them: a window
    // closed without the rate ends it, rather than leaving a year whose
    // carry cannot run.
    if (eksikKurlar().isEmpty())
        return true;
    const QString tarih = m_tarih.toString(QStringLiteral("dd/MM/yyyy"));
    m_sor.bilgi(QStringLiteral("Dikkat"), QStringLiteral("Devire Devam etmek için lütfen ") + tarih
                                              + QStringLiteral(" tarihine kur giriniz"));
    m_sor.kurlar(yeniYil(), m_tarih);
    // Asked again from the database after the rate window closes, so closing it without entering
    // every rate is noticed.
    const QStringList eksik = eksikKurlar();
    if (eksik.isEmpty())
        return true;
    m_devri->vazgec();
    m_sor.bilgi(kBaslik, kurlarMetni(eksik, m_tarih) + QStringLiteral(" girilmediği için devir işlemi durduruldu."));
    return false;
}

bool TF_Devir::devriBaslat()
{
    // Runs only for a new year that is still under its temporary name; an existing year is never
    // filled this way.
    if (m_vardi || !m_devri || !m_devri->gecici())
        return false;
    // The steps are built while the tabs still exist, because the options come from their
    // controls. They stay valid after the tabs are deleted below, as each step was given its
    // options when it was made.
    std::vector<std::unique_ptr<DevirAdimi>> sahip = secilenAdimlar();
    QList<DevirAdimi*> adimlar;
    for (const auto& a : sahip)
        adimlar << a.get();
    // Tells two finished outcomes apart. A run can return a report without publishing, which is
    // shown as failed checks and returns false. A run with no report at all shows nothing here and
    // also returns false.
    bool yayimlandi = false;
    // The tabs let go of the new year before the file is closed and renamed;
    // the window has nothing more to show afterwards.
    qDeleteAll(m_sekmeler);
    m_sekmeler.clear();
    const auto rapor = calistirici(QStringLiteral("Devri Başlat"), [&](DevirIlerlemesi& i) {
        const DevirSonucu s = m_devri->calistir(adimlar, m_tarih, i);
        yayimlandi = s.yayimlandi;
        return s.rapor;
    });
    if (!rapor)
        return false;
    raporGosterici(yayimlandi ? QStringLiteral("Devir tamamlandı: %1 yılı oluşturuldu").arg(m_devri->yer().devirYili)
                              : QStringLiteral("Kontroller tutmadı: yeni yıl oluşturulmadı, hiçbir şey değişmedi"),
                   *rapor);
    return yayimlandi;
}

bool TF_Devir::yenidenTasi(const QString& baslik, const std::function<void(const DevirBaglami&)>& is)
{
    // Needs a new year that is open and ready; otherwise nothing runs and the tab gets false.
    if (!m_devri || !m_devri->hazir())
        return false;
    const auto rapor = calistirici(baslik, [&](DevirIlerlemesi& i) {
        // The namespace is spelled out because the plain name would find this member function
        // instead of the free one.
        return yearend::yenidenTasi(m_devri->eskiYil(), yeniYil(), m_tarih, i, is);
    });
    if (!rapor)
        return false;
    raporGosterici(baslik, *rapor);
    yeniYilDegisti();
    return true;
}

void TF_Devir::yeniYilDegisti()
{
    // The window does not refresh its tabs itself; whoever needs the new state listens to this
    // signal.
    emit yeniYilGuncellendi();
}

} // namespace darvo::yearend
