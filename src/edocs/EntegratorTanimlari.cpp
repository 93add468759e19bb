/*
 * Edits the integrator rows through a Dataset whose events carry the rules: the user's right is
 * asked before an insert, edit or delete, and the two portal addresses are checked before a post.
 * Switching the integrator writes through helper functions that work on the database and not on
 * the Dataset, so that path asks for the right itself and then rereads the rows. Saving posts the
 * row first, then deals with the password, and last re-arms the automatic sending.
 */
#include "edocs/EntegratorTanimlari.h"
#include "core/Hooks.h"

#include "core/LoginSettings.h"
#include "core/Rights.h"
#include "core/UserPort.h"
#include "db/Errors.h"
#include "edocs/EBelgeYardimcilari.h"
#include "edocs/EdmTasima.h"
#include "edocs/IntegratorPassword.h"

namespace darvo::edocs {

namespace {

const QString kHakKodu = QString::fromLatin1(EntegratorTanimlari::HakKodu);
const QString kAd = QStringLiteral("ENTEGRATOR_ADI");
const QString kFaal = QStringLiteral("FAALMI");

} // namespace

void otomatikGonderimiKur(const QSqlDatabase& db)
{
    // The interval is read from the database and not from an open Dataset, so edits not yet posted
    // have no effect on it.
    if (const auto kurucu = Hooks::get<OtomatikGonderimKurucu>())
        kurucu(autoSendIntervalMs(db));
}

EntegratorTanimlari::EntegratorTanimlari(const QSqlDatabase& db, UserPort& port) : m_port(port), m_db(db), m_rows(db)
{
    m_rows.beforeInsert += [this](Dataset&) { m_port.require(kHakKodu, hak::Ekle); };
    m_rows.beforeEdit += [this](Dataset&) { m_port.require(kHakKodu, hak::Degistir); };
    m_rows.beforeDelete += [this](Dataset&) { m_port.require(kHakKodu, hak::Sil); };
    // The integrator's addresses are https: the password is never sent in
    // clear, so a row is not saved with another address (the database
    // refuses it too, ENTEGRATOR_ADRESI_HTTPS).
    m_rows.beforePost += [this](Dataset& ds) {
        for (const auto& [sutun, belge] : {std::pair(QStringLiteral("WEB_PORTAL_ADRESI"), QStringLiteral("E-Fatura")),
                                           std::pair(QStringLiteral("WEB_PORTAL_ADRESI_IRSALIYE"),
                                                     QStringLiteral("E-İrsaliye"))}) {
            const QString adres = ds.text(sutun).trimmed();
            // An empty address is allowed; the check is for filled ones only.
            if (adres.isEmpty())
                continue;
            if (const QString sorun = integratorAddressProblem(adres, belge); !sorun.isEmpty()) {
                m_port.warn(QStringLiteral("Uyarı"), sorun);
                m_port.focus(sutun);
                // The user has been told and the column has the focus by now; the throw is what
                // keeps the row from being posted.
                throw SilentAbort();
            }
        }
    };
    m_rows.afterPost += [](Dataset& ds) { ds.refresh(); };
}

void EntegratorTanimlari::open()
{
    m_rows.close();
    m_rows.setTable(QStringLiteral("EFATURA_ARSIV_TANIMLAR"), {QStringLiteral("INDEXNO")});
    m_rows.setOrderBy(QStringLiteral("INDEXNO"));
    m_rows.open();
    if (!m_rows.locate(kFaal, kEvet))
        m_rows.last();
}

bool EntegratorTanimlari::edmGrubuGorunur() const
{
    // With no rows the integrator's group still shows. This is the exact opposite of
    // tessalSecimiGorunur, so one of the two shows at a time.
    return m_rows.isEmpty() || m_rows.text(kAd) != kTessal;
}

bool EntegratorTanimlari::tessalSecimiGorunur() const
{
    return !m_rows.isEmpty() && m_rows.text(kAd) == kTessal;
}

bool EntegratorTanimlari::edmSatiri() const
{
    // Stricter than edmGrubuGorunur: false on an empty set and for a name that is neither kEdm nor
    // kTessal.
    return !m_rows.isEmpty() && m_rows.text(kAd) == kEdm;
}

void EntegratorTanimlari::konumla(const QString& ad)
{
    for (m_rows.first(); !m_rows.eof(); m_rows.next())
        if (m_rows.text(kAd).compare(ad, Qt::CaseInsensitive) == 0)
            return;
    m_rows.last();
}

void EntegratorTanimlari::entegratorDegistir(const QString& ad)
{
    m_rows.checkBrowseMode();
    // A switch adds or changes rows: both need their rights before anything moves.
    const bool var = EntegratorTanimliMi(m_db, ad);
    m_port.require(kHakKodu, var ? hak::Degistir : hak::Ekle);
    // Only the shown row is switched off. It is skipped when it already bears the name asked for,
    // so choosing the same one again just sets kEvet.
    if (!m_rows.isEmpty() && m_rows.text(kAd) != ad)
        EntegratorFaalAyarla(m_db, m_rows.text(kAd), kHayir);
    if (var)
        EntegratorFaalAyarla(m_db, ad, kEvet);
    else
        EntegratorKaydiEkle(m_db, ad, kEvet);
    // The helpers wrote through m_db, so without this reread konumla could not find a row that was
    // just added.
    m_rows.refresh();
    konumla(ad);
}

void EntegratorTanimlari::faalAyarla(const QString& deger)
{
    if (m_rows.isEmpty())
        return;
    // Going through edit and post means the change right and the address check apply here too: a
    // bad address in the row stops even this change.
    m_rows.edit();
    m_rows.setValue(kFaal, deger);
    m_rows.post();
}

bool EntegratorTanimlari::passwordKept() const
{
    return integratorPasswordKept(m_db);
}

void EntegratorTanimlari::kaydet(const QString& newPassword)
{
    if (m_rows.isEmpty())
        return;
    // Opening the edit makes the beforeEdit right check run even when only a password was typed.
    if (!m_rows.isEditing())
        m_rows.edit();
    // Both answers are taken before the post, because afterPost rereads the row.
    const bool uyar = m_rows.text(kFaal) == kHayir && m_rows.text(kAd) != kTessal;
    const bool edm = edmSatiri();
    m_rows.post();
    // After the row: the change right has been asked by then.
    if (edm) {
        QString hata;
        if (!newPassword.isEmpty()) {
            // A password that could not be kept is reported, but the row stays saved: it was
            // posted above.
            if (!keepIntegratorPassword(m_db, newPassword, hata))
                m_port.warn(QStringLiteral("Uyarı"), hata);
        } else {
            moveOldClearPassword(m_db);
        }
        m_rows.refresh();
    }
    if (uyar)
        m_port.notify(QStringLiteral("Bilgi Notu"),
                      QStringLiteral("Seçili entegratrönüzü Faal yapmadığınız için e-fatura kesemeyeceksiniz."),
                      UserPort::Picture::Information);
    m_port.notify(QStringLiteral("Kayıt Bilgisi"), QStringLiteral("Kayıt başarılı"), UserPort::Picture::Information);
    // Comes after the post because the interval is taken from the stored row.
    otomatikGonderimiKur(m_db);
}

} // namespace darvo::edocs
