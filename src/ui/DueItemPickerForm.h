#pragma once
// The pickers of cheques and notes (the portfolio's lists, the items lodged
// at a bank): a MarkingPickerForm whose filters, under the account rows the
// picker adds first, are the due-date range "Vade Tarih :", the date range
// "Tarih :", the sort column "Sıralama :" and, where a bank is concerned,
// "İlgili Banka :". A change of the sort lists again; nothing is listed
// before the picker calls listFirst(). Esc drops the marks. DueItemPicker
// keeps what the picker hands back: the items its rules make of the marked
// rows.
//
//   class TF_X_Secim : public DueItemPicker<SecilenEvrak> {
//       TF_X_Secim() { ...account rows...; addRangesAndSort(rules.siralamalar());
//                      addMarkingButtons(); setUpItemList(rules.liste(), model, "PORTFOYNO", {{3, 200}});
//                      listFirst(); }
//       void searchItems() override { const ItemRanges r = ranges(); ...; m_rules.listele(f); }
//       QList<SecilenEvrak> itemsOf(const QList<int>& rows) const override { return m_rules.secilenler(rows); }
//   };

#include "ui/MarkingPickerForm.h"

#include <QDate>
#include <QList>

#include <initializer_list>
#include <optional>
#include <utility>

#include "ui/WidgetsFwd.h"

namespace darvo {

class DueItemPickerForm : public MarkingPickerForm {
    Q_OBJECT
public:
    QCheckBox* VadeSiniri = nullptr;
    QDateEdit* VadeBas = nullptr;
    QDateEdit* VadeBit = nullptr;
    QCheckBox* TarihSiniri = nullptr;
    QDateEdit* TarihBas = nullptr;
    QDateEdit* TarihBit = nullptr;
    QComboBox* Siralama = nullptr;
    QLabel* IlgiliBanka = nullptr;

protected:
    explicit DueItemPickerForm(QWidget* parent = nullptr);

    // The two date ranges and the sort choice, in the next rows.
    void addRangesAndSort(const QStringList& sortColumns);
    // The two date ranges alone, for a picker with a fixed order.
    void addRanges();
    // "İlgili Banka :" with the bank's name, in the next row.
    void addRelatedBank(const QString& name);
    // The list over `rows` through `model`, marked by `keyField` and added
    // up by TUTAR, with the widths (column, pixels) given.
    MarkingModel* setUpItemList(Dataset& rows, QAbstractItemModel* model, const QString& keyField,
                                std::initializer_list<std::pair<int, int>> widths);
    // The window at its size, listed for the first time.
    void listFirst();

    // The ranges whose box is ticked, both ends included; empty otherwise.
    struct ItemRanges {
        std::optional<QDate> dueFrom, dueTo;
        std::optional<QDate> from, to;
    };
    ItemRanges ranges() const;

    // Lists with the filters through the rules, then counts.
    virtual void searchItems() = 0;
    void search() final;
    void cancel() override { clearMarks(); }

private:
    bool m_ready = false;
};

template <class Item>
class DueItemPicker : public DueItemPickerForm {
public:
    // The marked items after "&Seçimi Aktar  (F2)", or the one the picker
    // handed back by itself; empty after Esc.
    const QList<Item>& chosenItems() const { return m_chosen; }
    // Shown modally: the items handed back; none when there are none.
    std::optional<QList<Item>> pick()
    {
        exec();
        if (m_chosen.isEmpty())
            return std::nullopt;
        return m_chosen;
    }

protected:
    using DueItemPickerForm::DueItemPickerForm;

    // The items of the listed rows given, in their order.
    virtual QList<Item> itemsOf(const QList<int>& rows) const = 0;

    // Hands back `items` instead of the marks and closes: accepted, or
    // cancelled when there are none.
    void handBack(const QList<Item>& items)
    {
        clearMarks();
        m_chosen = items;
        if (m_chosen.isEmpty())
            reject();
        else
            accept();
    }

    bool choose() override
    {
        m_chosen = itemsOf(markedRows());
        return true;
    }
    void cancel() override
    {
        DueItemPickerForm::cancel();
        m_chosen.clear();
    }

private:
    QList<Item> m_chosen;
};

} // namespace darvo
