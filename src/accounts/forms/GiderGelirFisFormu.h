#pragma once
// The window of the expense slip (TF_Genel_Gider) and of its twin, the
// service/income slip (TF_SHG_Fisi): a header with the account, the line
// grid, the total and the navigator bar. The rules live in the Document
// (document/Document.h) described by fisTanimi(); this window binds controls to
// its two datasets and forwards keys and focus changes to it.
//
// Keys: F2 finishes the slip and starts a new one, F10 opens the finder,
// Enter in the account code opens the account picker while the header is
// being entered; everything else goes to the navigator bar.

#include "accounts/GiderGelir.h"
#include "document/Document.h"
#include "ui/FormSupport.h"

#include <QHash>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QTableView;

namespace darvo {

class DatasetModel;
class FieldBinder;
class TDBLabel;

class GiderGelirFisFormu : public QWidget, public ActivatedForm {
    Q_OBJECT
public:
    // Opens the finder modally and returns the chosen slip's number (empty
    // when none was chosen).
    using Bulucu = std::function<QString(QWidget* parent)>;

    GiderGelirFisFormu(GGTur tur, Bulucu bulucu, QWidget* parent = nullptr);
    ~GiderGelirFisFormu() override;

    Document& belge() { return *m_belge; }
    TDBLabel* nav() const { return m_nav; }
    QTableView* izgara() const { return m_izgara; }

    // The open request: a new slip (newRecord), or the slip numbered `key`.
    void FormActivate() override;

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void kur();
    bool tusIsle(QKeyEvent* event);
    bool formTusu(int key, Qt::KeyboardModifiers modifiers);
    void bulucuyuAc();
    void cariSec();
    void izgarayaGirildi();
    void izgaradanCikildi();
    void yeniSatir();
    void baslikGoster();
    void kilitleriAyarla();
    void merkezleriDoldur();
    void carileriDoldur();

    GGTur m_tur;
    Bulucu m_bulucu;
    std::unique_ptr<Document> m_belge;
    FieldBinder* m_baslikAlanlari = nullptr;
    DatasetModel* m_satirModeli = nullptr;
    TDBLabel* m_nav = nullptr;
    QTableView* m_izgara = nullptr;
    QLineEdit* m_seri = nullptr;
    QLineEdit* m_numara = nullptr;
    QDateEdit* m_tarih = nullptr;
    QLineEdit* m_ozelKod = nullptr;
    QLineEdit* m_not = nullptr;
    QComboBox* m_merkez = nullptr;
    QComboBox* m_cariKodu = nullptr;
    QComboBox* m_cariAdi = nullptr;
    QLabel* m_adres = nullptr;
    QLabel* m_toplam = nullptr;
    QHash<QString, QWidget*> m_alanKontrolu;
    bool m_kapatSorma = false; // closing after a slip asked for was not found
};

} // namespace darvo
