#pragma once
// "Yedek": the internet backup's frame inside "Web İşlemleri": the memo the
// run writes to, the progress bar from 0 to 100, "Internet Yedekleri
// Göster", "Yedek Gönder " and "Gönderi Durdur" (enabled while a run
// goes). The run is admin/WebYedek's; the frame shows it.

#include "admin/WebYedek.h"

#include <QWidget>

#include <memory>

#include "ui/WidgetsFwd.h"
class QPlainTextEdit;
class QProgressBar;

namespace darvo {

class TFr_Yedek : public QWidget, public admin::WebYedekEkrani {
    Q_OBJECT
public:
    // On the session's firm (the main connection) and the workstation's
    // settings.
    static admin::WebYedekBaglami oturumBaglami();

    explicit TFr_Yedek(admin::WebYedekBaglami baglam, QWidget* parent = nullptr);
    ~TFr_Yedek() override;

    QPlainTextEdit* Memo1;
    QProgressBar* ProgressBar1;
    QPushButton* BtnGoster;  // "Internet Yedekleri Göster"
    QPushButton* BtnGonder;  // "Yedek Gönder "
    QPushButton* BtnDurdur;  // "Gönderi Durdur"

    admin::WebYedek& yedek() { return *m_yedek; }

    // The run's window side.
    void memoTemizle() override;
    void memoEkle(const QString& satir) override;
    void ilerleme(int yuzde) override;
    void mesgul(bool mesgul) override;
    void durdurEtkin(bool etkin) override;
    std::optional<QString> sifreSor() override;
    void hata(const QString& mesaj) override;
    void bitti() override;

private:
    std::unique_ptr<admin::WebYedek> m_yedek;
    bool m_mesgul = false;
};

} // namespace darvo
