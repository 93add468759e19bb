#pragma once
// The picker window that hands back several rows (the portfolio pickers,
// the pickers of cheques and notes lodged at a bank): a PickerForm whose
// rows are marked and unmarked with Space (marks stay while the cursor
// moves), "&Tümünü Seç" marks every row, "&Seçimi Aktar  (F2)" or F2 hands
// the marked rows back, Esc hands back nothing. Marked rows are drawn in
// their own colour; the bar shows the listed count and total and, where
// the picker counts them, the marked count and total.
//
// Marks are kept by the key of their row, in the order they were made, so
// moving through the list or listing again keeps them; the picker names the
// key and amount fields of its rows and says how many it listed and for how
// much.
//
//   class TF_X_Secim : public MarkingPickerForm {
//       TF_X_Secim() { ...fields...; addMarkingButtons(); setUpList(rows, markingView(model));
//                      markBy("PORTFOYNO", "TUTAR"); Ara(); }
//       int listedCount() const override; Decimal listedTotal() const override;
//       bool choose() override { m_secilen = m_rules.secilenler(markedRows()); return true; }
//   };

#include "db/Decimal.h"
#include "ui/ColumnTextModel.h"
#include "ui/PickerForm.h"

#include <QSet>
#include <QStringList>

#include <functional>

#include "ui/WidgetsFwd.h"

namespace darvo {

// Marked rows on the pickers' highlight, the others on their row colour;
// a column may show its values in words of its own.
class MarkingModel : public ColumnTextModel {
public:
    MarkingModel(std::function<bool(int row)> marked, QObject* parent);
    QVariant data(const QModelIndex& index, int role) const override;
    // Every cell drawn again (the marks changed).
    void refresh();

private:
    std::function<bool(int)> m_marked;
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

    int markedCount() const { return int(markedRows().size()); }
    Decimal markedTotal() const;
    // The listed rows of the marks, in marking order.
    QList<int> markedRows() const;
    bool isMarked(int row) const;
    void clearMarks();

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
    // Marks go by the listed rows' `keyField`; `amountField` adds up the
    // marked.
    void markBy(const QString& keyField, const QString& amountField);
    // Marks of rows no longer listed go (for a picker that forgets them).
    void dropUnlistedMarks();
    // The labels written again.
    void refreshCounts();
    // The caption before the marked rows' total ("Seçilen Toplam Tutar : ")
    // and, for a total that is not an amount, how it is written (a quantity
    // with up to four decimals).
    void setMarkedTotalCaption(const QString& caption, std::function<QString(const Decimal&)> format = {})
    {
        m_markedTotalCaption = caption;
        m_markedTotalFormat = std::move(format);
    }

    virtual int listedCount() const = 0;
    virtual Decimal listedTotal() const = 0;

    bool pickerKey(int key) override;

private:
    QString keyOf(int row) const;
    void toggleMark(int row);

    MarkingModel* m_view = nullptr;
    QString m_keyField;
    QString m_amountField;
    QStringList m_marks;     // keys, in marking order
    QSet<QString> m_marked;  // the same, to look up
    QString m_markedTotalCaption = QStringLiteral("Seçilen Toplam Tutar : ");
    std::function<QString(const Decimal&)> m_markedTotalFormat;
};

} // namespace darvo
