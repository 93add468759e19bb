#pragma once
// The picker window that hands back several rows (the portfolio pickers,
// the pickers of cheques and notes lodged at a bank): a PickerForm whose
// rows are marked and unmarked with Space (marks stay while the cursor
// moves), "&Tümünü Seç" marks every row, "&Seçimi Aktar  (F2)" or F2 hands
// the marked rows back, Esc hands back nothing. Marked rows are drawn in
// their own colour; the bar shows the listed count and total and, where
// the picker counts them, the marked count and total.
//
// The picker keeps the marks (its rules class or its own list) and says
// what they are through the virtuals below.
//
//   class TF_X_Secim : public MarkingPickerForm {
//       TF_X_Secim() { ...fields...; addMarkingButtons(); setUpList(rows, markingView(model)); Ara(); }
//       bool isMarked(int row) const override; void toggleMark(int row) override; ...
//   };

#include "db/Decimal.h"
#include "ui/PickerForm.h"

#include <QIdentityProxyModel>

#include <functional>

#include "ui/WidgetsFwd.h"

namespace darvo {

// Marked rows on the pickers' highlight, the others on their row colour;
// a column may show its values in words of its own.
class MarkingModel : public QIdentityProxyModel {
public:
    MarkingModel(std::function<bool(int row)> marked, QObject* parent);
    // The text of one column's cells, from the cell's stored value.
    void setColumnText(int column, std::function<QString(const QVariant&)> text);
    QVariant data(const QModelIndex& index, int role) const override;
    // Every cell drawn again (the marks changed).
    void refresh();

private:
    std::function<bool(int)> m_marked;
    int m_column = -1;
    std::function<QString(const QVariant&)> m_text;
};

class MarkingPickerForm : public PickerForm {
    Q_OBJECT
public:
    QPushButton* Listele = nullptr;
    QPushButton* SecimiAktar = nullptr;
    QPushButton* TumunuSec = nullptr;
    QLabel* KayitSayisi = nullptr;
    QLabel* Toplam = nullptr;
    QLabel* SecilenSayisi = nullptr;
    QLabel* SecilenToplam = nullptr;

    // Space on the current row.
    void isaretle();
    void tumunuSec();

protected:
    explicit MarkingPickerForm(QWidget* parent = nullptr);

    // The buttons and the count labels; `countMarked` shows the marked
    // count and total too. Call after the picker's own buttons.
    void addMarkingButtons(bool countMarked = true);
    // The list's model drawn with the marks.
    MarkingModel* markingView(QAbstractItemModel* source);
    // A date range row: two dates (1 January of this year to today) and
    // its "Tarih Sınırı Uygula" box; a change searches again.
    void addDateRange(const QString& caption, QCheckBox*& box, QDateEdit*& from, QDateEdit*& to);
    // The labels written again from the virtuals below.
    void refreshCounts();

    virtual bool isMarked(int row) const = 0;
    virtual void toggleMark(int row) = 0;
    virtual void markAll() = 0;
    virtual int listedCount() const = 0;
    virtual Decimal listedTotal() const = 0;
    virtual int markedCount() const = 0;
    virtual Decimal markedTotal() const = 0;

    bool pickerKey(int key) override;

private:
    MarkingModel* m_view = nullptr;
};

} // namespace darvo
