#include "app/OturumYenileme.h"

#include "admin/SistemDurumu.h"
#include "app/Shutdown.h"
#include "app/TF_Data.h"
#include "app/TF_Main.h"
#include "core/Login.h"
#include "core/MessageList.h"
#include "core/PasswordHash.h"
#include "core/Rights.h"
#include "core/Session.h"
#include "core/Settings.h"
#include "db/Connection.h"
#include "db/Dataset.h"
#include "db/DatasetModel.h"
#include "db/Errors.h"
#include "document/Document.h"
#include "shell/Kullanicilar.h"
#include "shell/forms/TF_Firms.h"
#include "ui/AreaRegistry.h"
#include "ui/ErrorReporting.h"
#include "ui/FieldBinder.h"
#include "ui/InputQuery.h"
#include "ui/KartForm.h"
#include "ui/MessageBoxes.h"
#include "ui/TF_Liste.h"
#include "ui/TF_Sorgu1.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPointer>
#include <QTimer>
#include <QToolBar>

#include <algorithm>

namespace darvo {

namespace {

OturumPencereleri& pencereler()
{
    static OturumPencereleri p;
    return p;
}

// An action of this file runs at a time: a login dialog or the firm window
// lets events through, and a second change of user must not start inside
// the first.
bool g_calisiyor = false;
struct TekSefer {
    bool gecerli;
    TekSefer() : gecerli(!g_calisiyor) { g_calisiyor = true; }
    ~TekSefer()
    {
        if (gecerli)
            g_calisiyor = false;
    }
};

bool g_askida = false; // the gate holds the session down

void programiBitir(TF_Main& main, TF_Data& data)
{
    // The windows go without their questions, then the firm connection.
    closeFormsAndDisconnect(&main, &data);
    if (pencereler().programiBitir)
        pencereler().programiBitir();
    else
        QCoreApplication::quit();
}

// ---------------------------------------------------------------------------
// the windows and their datasets

// The datasets a form shows: its own children, those of its grids, of its
// bound fields and a card's own.
QList<Dataset*> formVerileri(QWidget* form)
{
    QList<Dataset*> list;
    const auto add = [&list](Dataset* ds) {
        if (ds && !list.contains(ds))
            list.append(ds);
    };
    if (auto* kart = dynamic_cast<KartForm*>(form))
        add(&kart->ds());
    for (Dataset* ds : form->findChildren<Dataset*>())
        add(ds);
    for (FieldBinder* b : form->findChildren<FieldBinder*>())
        add(b->dataset());
    for (DatasetModel* m : form->findChildren<DatasetModel*>())
        add(m->dataset());
    return list;
}

bool kaydedilmemis(const QList<Dataset*>& veriler)
{
    return std::any_of(veriler.begin(), veriler.end(),
                       [](const Dataset* ds) { return ds->isEditing() && ds->isModified(); });
}

// Drops what is being entered: the new login may not do it, and re-reading
// would save it.
void degisiklikleriBirak(const QList<Dataset*>& veriler)
{
    for (Dataset* ds : veriler) {
        if (!ds->isEditing())
            continue;
        try {
            ds->cancel();
        } catch (const std::exception& e) {
            qWarning("Changes not dropped: %s", e.what());
        }
    }
}

void oneGetir(TF_Main& main, QWidget* form)
{
    if (auto* sub = qobject_cast<QMdiSubWindow*>(form->parentWidget()))
        main.mdiArea()->setActiveSubWindow(sub);
    else
        form->raise();
}

// Every window with changes not saved asks; false when one is to stay as
// it is (the change of user stops).
bool kaydedilmemisleriSor(TF_Main& main)
{
    for (QWidget* form : main.openForms()) {
        if (!kaydedilmemis(formVerileri(form)))
            continue;
        oneGetir(main, form);
        if (!evetHayir(QStringLiteral("Kullanıcı Değiştirme"), kaydedilmemisDegisiklikSorusu(form->windowTitle())))
            return false;
    }
    return true;
}

// The form classes the menu might know a window by: its class, and the
// class its instance name stands for ("F_Cari_Kriter" of "TF_Cari_Kriter").
QStringList formSinifAdlari(const QWidget* form)
{
    QString sinif = QString::fromLatin1(form->metaObject()->className());
    sinif.remove(0, sinif.lastIndexOf(QLatin1Char(':')) + 1);
    QStringList adlar{sinif};
    const QString ad = form->objectName();
    if (ad.startsWith(QLatin1String("F_")) && !adlar.contains(QLatin1Char('T') + ad))
        adlar << QLatin1Char('T') + ad;
    return adlar;
}

// Whether the session's user may see the form, asked silently: the ways
// the menu reaches it, as opening it asks. A window the menu does not reach
// opened under the rights of what opened it and stays.
bool kullaniciGorebilir(const QWidget* form)
{
    for (const QString& sinif : formSinifAdlari(form)) {
        if (sinif == QLatin1String("TF_Users"))
            return mayOpenUserEditor(Session::instance().AktifKullanici);
        const QList<QStringList> yollar = formRights(sinif);
        if (yollar.isEmpty())
            continue;
        return std::any_of(yollar.begin(), yollar.end(), [](const QStringList& yol) {
            return std::all_of(yol.begin(), yol.end(), [](const QString& kod) { return hasRight(kod, hak::Gor); });
        });
    }
    return true;
}

// Closes a form without its leave question and takes it away even when it
// would stay.
void kaldir(QWidget* form)
{
    const ProgramExit sorusuz;
    QWidget* pencere = qobject_cast<QMdiSubWindow*>(form->parentWidget());
    QPointer<QWidget> p(pencere ? pencere : form);
    try {
        p->close();
    } catch (const std::exception& e) {
        qWarning("Window not closed: %s", e.what());
    }
    delete p.data();
}

// After a new login on the same database: the windows the new user may not
// see go; the others read their rows again through the new login.
void pencereleriYenile(TF_Main& main)
{
    QList<QPointer<QWidget>> kalanlar;
    for (QWidget* form : main.openForms()) {
        if (kullaniciGorebilir(form))
            kalanlar << form;
        else
            kaldir(form);
    }
    for (const QPointer<QWidget>& form : std::as_const(kalanlar)) {
        if (!form)
            continue;
        for (Dataset* ds : formVerileri(form)) {
            if (!ds->isActive())
                continue;
            try {
                ds->refresh();
            } catch (const std::exception& e) {
                qWarning("Rows not read again: %s", e.what());
            }
        }
    }
    main.ActiveFormChange();
}

// A new login that failed while the firm connection changed over: what is
// left of the session goes, and the login starts again.
void yenidenBaslat(TF_Main& main, TF_Data& data, const DatabaseError& hata)
{
    reportDatabaseError(hata);
    {
        const ProgramExit sorusuz;
        main.closeForms();
    }
    data.disconnect();
    if (data.yenidenGiris() != TF_Data::YenidenGiris::Yapildi)
        programiBitir(main, data);
}

// ---------------------------------------------------------------------------
// the gate

// The main menu and the side bar are out of use while the session is down.
void askiyaAl(TF_Main& main, bool askida)
{
    g_askida = askida;
    if (main.MainMenu1)
        main.MainMenu1->setEnabled(!askida);
    main.CoolBar1->setEnabled(!askida);
}

void oturumuSurdur(TF_Main& main, TF_Data& data)
{
    askiyaAl(main, false);
    try {
        data.oturumuSurdur();
    } catch (const DatabaseError& e) {
        // The database changed under the tools (restored, shut down): the
        // login says what is possible now.
        yenidenBaslat(main, data, e);
    }
}

QWidget* acikForm(TF_Main& main, const QString& sinif)
{
    for (QWidget* form : main.openForms()) {
        if (formSinifAdlari(form).contains(sinif))
            return form;
    }
    return nullptr;
}

// A connection of the main window's own beside the session's, for one action.
class YanBaglanti {
public:
    explicit YanBaglanti(QString ad) : m_ad(std::move(ad)) {}
    ~YanBaglanti() { kapat(); }
    // False when the server or the database cannot be reached or the
    // password is refused (sifreReddedildi() tells which).
    bool ac(const ConnectionParams& p)
    {
        try {
            Connection::open(m_ad, p);
            return true;
        } catch (const DatabaseError& e) {
            m_reddedildi = classifyConnectError(e) == ConnectFailure::LoginRejected;
            Connection::close(m_ad);
            return false;
        }
    }
    bool sifreReddedildi() const { return m_reddedildi; }
    QSqlDatabase db() const { return Connection::database(m_ad); }
    void kapat() { Connection::close(m_ad); }

private:
    QString m_ad;
    bool m_reddedildi = false;
};

} // namespace

void setOturumPencereleri(OturumPencereleri p)
{
    pencereler() = std::move(p);
}

bool oturumAskida()
{
    return g_askida;
}

QString kaydedilmemisDegisiklikSorusu(const QString& pencere)
{
    return QStringLiteral("\"%1\" penceresinde kaydedilmemiş değişiklikler var.\n"
                          "Değişiklikler bırakılıp kullanıcı değiştirilsin mi?")
        .arg(pencere);
}

void kullaniciDegistir(TF_Main& main, TF_Data& data, bool pencereleriKapat)
{
    const TekSefer tek;
    if (!tek.gecerli || g_askida)
        return;
    if (pencereleriKapat ? !main.closeForms() : !kaydedilmemisleriSor(main))
        return;
    TF_Data::YenidenGiris sonuc;
    try {
        sonuc = data.yenidenGiris([&main](const TF_Data::YeniGiris& yeni) {
            if (!yeni.ayniVeritabani) {
                // Another firm or year: the windows close on the database
                // they worked on; one that stays stops the change.
                return main.closeForms();
            }
            for (QWidget* form : main.openForms())
                degisiklikleriBirak(formVerileri(form));
            return true;
        });
    } catch (const DatabaseError& e) {
        yenidenBaslat(main, data, e);
        return;
    }
    if (sonuc == TF_Data::YenidenGiris::Iptal)
        programiBitir(main, data);
    else if (sonuc == TF_Data::YenidenGiris::Yapildi)
        pencereleriYenile(main);
}

void firmaSecimi(TF_Main& main, TF_Data& data)
{
    const TekSefer tek;
    if (!tek.gecerli || g_askida || !data.settings())
        return;
    if (!main.closeForms())
        return;
    if (pencereler().firmaPenceresi) {
        pencereler().firmaPenceresi();
    } else {
        TF_Firms window(*data.settings(), &main);
        window.tell = [&main](const QString& title, const QString& text) {
            main.UyariEkrani(0, title, text, QStringLiteral("Tamam"));
        };
        window.exec();
    }
    // The firm and year now in the settings.
    try {
        if (data.yenidenGiris() == TF_Data::YenidenGiris::Iptal)
            programiBitir(main, data);
    } catch (const DatabaseError& e) {
        yenidenBaslat(main, data, e);
    }
}

void veritabaniAraclari(TF_Main& main, TF_Data& data)
{
    const TekSefer tek;
    if (!tek.gecerli || g_askida)
        return;
    if (!checkRight(QStringLiteral("s006"), hak::Degistir) || !checkRight(QStringLiteral("s006"), hak::Ekle))
        return;
    const FormOpener sunucuAraclari = formOpenerOf(sunucuAraclariFormu());
    if (!sunucuAraclari) {
        uyariGoster(QStringLiteral("Sunucu araçları bu kurulumda yok."));
        return;
    }
    InputRequest istek;
    istek.baslik = sifreBasligi();
    istek.soru = sifreBasligi();
    istek.gizli = true;
    const std::optional<QString> sifre = InputQuery(istek, &main);
    if (!sifre)
        return;

    // The server's administrator on the session's database.
    ConnectionParams p = data.connectionParams();
    p.user = QString::fromLatin1(LoginLoop::AdministratorName);
    p.role.clear();
    p.password = *sifre;
    LoginThrottle& deneme = LoginThrottle::instance();
    const QString yonetici = p.user;
    YanBaglanti kapi(Connection::mainName() + QStringLiteral("_Araclar"));
    // The embedded engine takes any password: the one the server would
    // have wanted is checked here, and guesses wait as at the login.
    const bool sifreYanlis = p.isEmbedded() && !equalSecrets(*sifre, QString::fromLatin1(Settings::DefaultServerPassword));
    if (deneme.remainingWaitMs(yonetici) > 0 || sifreYanlis || !kapi.ac(p)) {
        if (sifreYanlis || kapi.sifreReddedildi())
            deneme.recordFailure(yonetici);
        uyariGoster(veritabaniKapali());
        return;
    }
    deneme.recordSuccess(yonetici);

    // The session's windows and its connection go first; a window that
    // stays open stops it with the session untouched.
    if (!main.closeForms())
        return;
    try {
        if (const QSqlDatabase db = Connection::main(); db.isOpen())
            Document::removeEmptyNewSlips(db, Document::LeftBy::ThisAttachment);
    } catch (const DatabaseError& e) {
        qWarning("Empty slips not removed: %s", qPrintable(e.message()));
    }
    data.disconnect();

    int digerleri = 0;
    try {
        digerleri = admin::digerBaglantiSayisi(kapi.db());
    } catch (const DatabaseError& e) {
        kapi.kapat();
        reportDatabaseError(e);
        oturumuSurdur(main, data);
        return;
    }
    kapi.kapat();
    if (digerleri > 0) {
        bildirimGoster(QStringLiteral("Bilgi"), calisanKullanicilarVar());
        oturumuSurdur(main, data);
        return;
    }

    // The server tools work on the database alone; the session goes on
    // when their window closes.
    askiyaAl(main, true);
    MenuCall cagri;
    cagri.item = QStringLiteral("s006");
    cagri.formClass = sunucuAraclariFormu();
    try {
        sunucuAraclari(cagri);
    } catch (...) {
        oturumuSurdur(main, data);
        throw;
    }
    QWidget* araclar = acikForm(main, sunucuAraclariFormu());
    if (!araclar) {
        // Shown modally and closed already, or not opened at all.
        oturumuSurdur(main, data);
        return;
    }
    QPointer<TF_Main> anaPencere(&main);
    QPointer<TF_Data> veri(&data);
    QObject::connect(araclar, &QObject::destroyed, &main, [anaPencere, veri] {
        // Leaving the program closes it too: nothing goes on then.
        if (ProgramExit::underway()) {
            g_askida = false;
            return;
        }
        QTimer::singleShot(0, anaPencere.data(), [anaPencere, veri] {
            if (anaPencere && veri)
                runAction([&] { oturumuSurdur(*anaPencere, *veri); });
        });
    });
}

void sistemDurumu(TF_Main& main, TF_Data& data)
{
    if (!checkRight(QStringLiteral("SYS1"), hak::Gor))
        return;
    // The workstation's own login on the session's database.
    YanBaglanti baglanti(Connection::mainName() + QStringLiteral("_Durum"));
    if (!baglanti.ac(data.connectionParams())) {
        uyariGoster(veritabaniKapali());
        return;
    }
    const QStringList satirlar = admin::sistemDurumuSatirlari(admin::sistemDurumu(baglanti.db()));
    baglanti.kapat();
    if (pencereler().liste) {
        pencereler().liste(satirlar);
        return;
    }
    MessageListBegin();
    for (const QString& satir : satirlar)
        MessageListAdd(satir);
    MessageListShow(&main);
}

} // namespace darvo
