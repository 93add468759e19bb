#pragma once
// The slip finders (stock entry and exit slips, transfer, waste,
// consumption and other-entry slips, expense and income slips): a picker
// (ui/PickerForm.h) whose list runs on its list button only, over the
// filters of its kind, with the number of listed slips (and their total)
// under the list.
//
// The keys are the picker's: Enter in the list or a double click chooses
// the current slip and closes, Esc closes with none; Enter anywhere among
// the filters lists again. The choice is the chosen row's visible slip number.
//
//   class TF_X_Liste : public FinderForm {
//       TF_X_Liste() : FinderForm("X Liste", "FISNO") {
//           filters()->addWidget(...); addListButton("&Listele ", 1, 3);
//           setColumns({{"FISNO", "Fiş No"}, ...}, 2);
//           listOnOpen();
//       }
//       void search() override { ...open liste()...; showCount("Listelenen Kayıt Sayısı : "); }
//   };

#include "db/DatasetModel.h"
#include "document/FisListesi.h"
#include "ui/PickerForm.h"

#include <QDate>

#include <functional>
#include <optional>

#include "ui/WidgetsFwd.h"

namespace darvo {

class ColumnTextModel;

class FinderForm : public PickerForm {
    Q_OBJECT
public:
    // The chosen slip's visible number; empty when none was chosen.
    QString secilen() const { return m_secilen; }
    // The listed slips.
    Dataset& liste() { return m_liste; }
    // Lists with the filters as set; the first slip becomes current.
    void listele() { Ara(); }
    // Opens the finder modally and returns the chosen slip's number.
    QString secimYap();
    // The same for a finder whose choice is a key (INDEXNO): none after Esc.
    std::optional<qint64> secilenAnahtar() const;
    std::optional<qint64> anahtarSec();

    QTableView* izgara() const { return Liste; }
    QLabel* sayi() const { return m_sayi; }
    QLabel* toplam() const { return m_toplam; }

protected:
    // `numberField`: the column whose value a choice returns.
    FinderForm(const QString& title, const QString& numberField, QWidget* parent = nullptr);

    // The filters' grid, above the list.
    QGridLayout* filters() const { return searchLayout(); }
    // A date box as every finder shows it.
    QDateEdit* dateEdit(const QDate& date);

    // The filters every slip finder has: the period ("Tarih Sınırı Uygula"
    // and its two dates) and the bounds of the visible numbers.
    struct SlipBounds {
        QDateEdit* from = nullptr;
        QDateEdit* to = nullptr;
        QLineEdit* numberFrom = nullptr;
        QLineEdit* numberTo = nullptr;
        QCheckBox* limit = nullptr;
        // The filter they set (document/FisListesi.h), for every account.
        FisListeFiltresi filter() const { return into(FisListeFiltresi{}); }
        // The same into an area's filter of the same field names.
        template <class Filter>
        Filter into(Filter f) const
        {
            f.tarihSiniri = limitOn();
            f.baslangic = fromDate();
            f.bitis = toDate();
            f.noBaslangic = numberFromText();
            f.noBitis = numberToText();
            return f;
        }
        bool limitOn() const;
        QDate fromDate() const;
        QDate toDate() const;
        QString numberFromText() const;
        QString numberToText() const;
        // The number boxes take no more than the slips' number column
        // holds (ui/FieldBinder.h, limitToColumn).
        void limitTo(const QString& table, const QString& column) const;
    };
    enum class TickPlace {
        AfterDates, // "Tarih " before the dates, the tick after them
        AsLabel,    // the tick before the dates
    };
    // Made in the order they take the focus (the dates, the numbers, the
    // tick; the tick first with `tickFirst`) and laid out on the filters'
    // rows `row` (dates) and `row + 1` (numbers, captioned `numberCaption`).
    // The dates are captioned `dateCaption` when the tick stands after them.
    SlipBounds addSlipBounds(int row, const QDate& from, const QDate& to, const QString& numberCaption,
                             TickPlace place = TickPlace::AfterDates, bool tickFirst = false,
                             const QString& dateCaption = QStringLiteral("Tarih "));
    // The list button at (row, column) of the filters.
    QPushButton* addListButton(const QString& caption, int row, int column);
    // The list's columns; `stretch` takes the room left.
    void setColumns(const QList<DatasetModel::Column>& columns, int stretch);
    // A column shown in words of the finder's own (a status code), from the
    // cell's stored value, on the left of its cell.
    void setColumnText(const QString& field, std::function<QString(const QVariant&)> text);
    // Lists once when the window is built (derived constructors call it
    // last, when their filters exist).
    void listOnOpen();
    // The count line under the list: `caption` and the listed rows.
    void showCount(const QString& caption);

    bool choose() override;
    void cancel() override;
    void enterInField(QLineEdit* field) override;
    void enterInControl(QWidget* control) override;

private:
    QString m_numberField;
    Dataset m_liste;
    DatasetModel* m_model = nullptr;
    ColumnTextModel* m_view = nullptr;
    QLabel* m_sayi = nullptr;
    QLabel* m_toplam = nullptr;
    QString m_secilen;
};

} // namespace darvo
