#pragma once
// "Yeni Yıla Devir İşlemleri": the transfer of the firm into the next year.
//
// The set-up (kur) asks the new file's name ("Yeni Firma Adı") and the
// confirmation, makes the new year under a temporary name (or opens the
// year that exists), tells the connection is made and asks the transfer
// date; for a year made now it copies the reference tables
// (yearend/YeniYilDevri.h), then the user enters the transfer date's rates
// of the currencies the carry needs (none asked when it needs none; the
// set-up ends when a needed one is still missing after the rate window) and
// corrects the firm's data, both on the new year's connection. The tabs
// (registered by the area, in page order) keep their options and previews;
// "Devri Başlat" carries every ticked tab, runs the checks and publishes the
// file only when all of them pass. Into a year that exists already the
// window opens in re-carry mode: each tab's buttons carry again into it, one
// transaction each.
//
// Every question goes through Sorular, so tests answer them.

#include "core/Settings.h"
#include "db/Connection.h"
#include "yearend/YeniYilDevri.h"
#include "yearend/forms/DevirSekmesi.h"

#include <QWidget>

#include <functional>
#include <memory>
#include <vector>
#include <optional>

class QDateEdit;
class QLabel;
class QPushButton;
class QTabWidget;

namespace darvo::yearend {

class TF_Devir : public QWidget, public DevirOrtami {
    Q_OBJECT
public:
    // What the set-up asks the user; the real dialogs unless replaced.
    struct Sorular {
        // "Yeni Firma Adı" on the proposal; nothing when the user left it.
        std::function<std::optional<QString>(const QString& oneri)> dosyaAdi;
        // A Yes/No question; true for Yes.
        std::function<bool(const QString& metin)> onay;
        // The transfer date ("Devir Tarihi Giriniz"); nothing when cancelled.
        std::function<std::optional<QDate>()> devirTarihi;
        // A notice (title, text).
        std::function<void(const QString& baslik, const QString& metin)> bilgi;
        // The rate window on the new year at the transfer date, modal.
        std::function<void(const QSqlDatabase& yeni, const QDate& tarih)> kurlar;
        // The firm editor on the new year, modal.
        std::function<void(const QSqlDatabase& yeni)> firma;
    };
    static Sorular gercekSorular(QWidget* parent);

    // On the session: the workstation's settings and the firm connection.
    explicit TF_Devir(QWidget* parent = nullptr);
    TF_Devir(const Settings& ayarlar, const QSqlDatabase& eskiYil, Sorular sorular, QWidget* parent = nullptr);
    ~TF_Devir() override;

    // The set-up; false when it ended (a No, a cancel, a refusal, a
    // failure, each told): the caller then closes the window.
    bool kur();

    // "Devri Başlat": carries every ticked tab into the prepared year;
    // true when the year was published. The window has nothing more to do
    // afterwards either way (the caller closes it).
    bool devriBaslat();
    // Test hook: how "Devri Başlat" runs (the progress window by default).
    std::function<std::optional<DevirRaporu>(const QString& baslik,
                                             const std::function<DevirRaporu(DevirIlerlemesi&)>& is)>
        calistirici;
    // Test hook: shows the check report (the report window by default).
    std::function<void(const QString& baslik, const DevirRaporu& rapor)> raporGosterici;

    YeniYilDevri* devri() const { return m_devri.get(); }

    // ---- DevirOrtami ----
    QSqlDatabase eskiYil() const override { return m_eskiDb; }
    QSqlDatabase yeniYil() const override;
    QDate devirTarihi() const override { return m_tarih; }
    int devirYili() const override;
    bool yeniYilVardi() const override { return m_vardi; }
    bool yenidenTasi(const QString& baslik, const std::function<void(const DevirBaglami&)>& is) override;
    void yeniYilDegisti() override;

    QDateEdit* DevirTarihi;
    QLabel* Label5;
    QTabWidget* PageControl1;
    QPushButton* DevriBaslat; // "Devri Başlat"
    QPushButton* Kapat;       // "Kapat"

    QList<DevirSekmesi*> sekmeler() const { return m_sekmeler; }

signals:
    void yeniYilGuncellendi();

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    void sekmeleriKur();
    // The steps of the ticked tabs, with their options.
    std::vector<std::unique_ptr<DevirAdimi>> secilenAdimlar() const;
    // The names of the currencies those steps need a rate of on the
    // transfer date that the new year lacks.
    QStringList eksikKurlar() const;
    // The rates of the transfer date; false (told, the prepared year given
    // up) when the rate window was closed without a needed one.
    bool kurlariAl();

    Settings m_ayarlar;
    QSqlDatabase m_eskiDb;
    Sorular m_sor;
    std::unique_ptr<YeniYilDevri> m_devri;
    QList<DevirSekmesi*> m_sekmeler;
    QDate m_tarih;
    bool m_vardi = false;
};

} // namespace darvo::yearend
