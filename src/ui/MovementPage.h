#pragma once
// The movement and list pages of the cards (the personnel card's sales,
// general movements and list, the bank and personnel cards' movements, the
// cash and stock cards' general movements): a filter row above a grid of the rows a
// rule class lists into the page's dataset, a totals row under it, a list
// button, and the drill-down from a row to the document it came from
// (document/BelgeTurleri.h), opened through the form host.
//
// The page builds its controls through the helpers below in the order they
// take the focus, and lists in list():
//
//   class X : public MovementPage {
//       X(db) : MovementPage(db) {
//           auto* row = filterRow();
//           dateRange("Tarihi Sınırla", yilBasi).into(TarihSiniri, Bas, Bit); row->addWidget(TarihSiniri) ...
//           BtnListele = listButton();
//           Izgara = movementGrid(new DatasetModel(&rows(), this));
//           Sayi = totalsCount(); Borc = totalsAmount("Borç : ");
//       }
//       void list() override { rules::listele(rows(), filtre()); Sayi->setText(...); }
//   };

#include "core/Lookups.h"
#include "db/Dataset.h"
#include "document/BelgeTurleri.h"

#include <QDate>
#include <QSqlDatabase>
#include <QWidget>

#include <optional>

#include "ui/WidgetsFwd.h"

namespace darvo {

class DatasetModel;

// A framed, right-aligned box for an amount.
QLabel* amountBox(QWidget* parent, int minimumWidth = 130);

// Keeps a grid over a windowed dataset moving through all of its rows: the
// next rows are read as the grid is scrolled to the end of those read (the
// earlier ones at the start), and Ctrl+Home / Ctrl+End go to the first and
// last rows of all, not of the window. Owned by the view.
class WindowFollower : public QObject {
public:
    WindowFollower(QTableView* view, Dataset* ds);
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void goTo(int row);
    void scrolled(int value);

    QTableView* m_view;
    Dataset* m_ds;
    bool m_busy = false;
};

class MovementPage : public QWidget {
    Q_OBJECT
public:
    // The listed rows.
    Dataset& rows() { return m_rows; }
    const Dataset& rows() const { return m_rows; }
    QTableView* grid() const { return m_grid; }

    // The controls most pages show, by the names their windows give them: a
    // page sets those it has (through the helpers below) and leaves the rest
    // empty. The direction ticks, the date limit with its two dates, the
    // cost centre, the list button and the row count.
    QCheckBox* Devir = nullptr;
    QCheckBox* Giris = nullptr;
    QCheckBox* Cikis = nullptr;
    QCheckBox* TarihSiniri = nullptr;
    QDateEdit* Bas = nullptr;
    QDateEdit* Bit = nullptr;
    QComboBox* Merkez = nullptr;
    QPushButton* BtnListele = nullptr;
    QLabel* Sayi = nullptr;

    // Lists with the filters as they stand; an error is reported, not thrown.
    void relist();

    // "Tümünü Seç " ticks every one of `ticks`, "Seçimi Çevir" turns each
    // over; for a filter group built outside a page (shared by several).
    struct TickButtons {
        QPushButton* all;
        QPushButton* invert;
    };
    static TickButtons tickButtonsFor(const QList<QCheckBox*>& ticks, QWidget* parent);

    // The columns a row names its document by: the movement table whose
    // codes it carries, its code, direction and number columns (an empty
    // direction: the code alone decides), and the movement's own key, by
    // which a kind that finds its line reads the row's ISLEMNO (a column
    // the rows do not have: none).
    struct DocumentColumns {
        QString table;
        QString code = QStringLiteral("ISLEMKODU");
        QString type = QStringLiteral("TIPI");
        QString number = QStringLiteral("DOSYANO");
        QString key = QStringLiteral("INDEXNO");
    };
    // The document of a listed row; none when the row names no registered kind.
    std::optional<BelgeHedefi> documentOf(int row) const;
    // Opens it through the form host; a form not built yet tells the user.
    // False when nothing opened.
    bool openRowDocument(int row);

protected:
    MovementPage(const QSqlDatabase& db, QWidget* parent);

    // Reads the rows and shows their totals.
    virtual void list() = 0;

    QSqlDatabase database() const { return m_rows.database(); }
    // The page's column: filters, grid and totals in their order.
    QVBoxLayout* column() const { return m_column; }

    // ---- the filters ----
    struct DateRange {
        QCheckBox* limit;
        QDateEdit* from;
        QDateEdit* to;
        // Hands the three to the page's own members.
        void into(QCheckBox*& limitBox, QDateEdit*& fromBox, QDateEdit*& toBox) const
        {
            limitBox = limit;
            fromBox = from;
            toBox = to;
        }
    };
    // A tick that limits the rows to the dates, and its two date boxes; in
    // `box` when they sit in one (the page when none).
    DateRange dateRange(const QString& caption, const QDate& from, const QDate& to = QDate::currentDate(),
                        QWidget* box = nullptr);
    // A group of ticks, all ticked, in a row or a column.
    struct TickGroup {
        QGroupBox* box;
        QList<QCheckBox*> ticks;
    };
    TickGroup tickGroup(const QString& title, const QStringList& captions, bool column = false);
    // A filter of responsibility centres: the list `centres` (the accounts'
    // Lookup::ActiveCentres) with "<Hepsi>" first.
    QComboBox* centreBox(const LookupName& centres);
    // The list button: lists again.
    QPushButton* listButton(const QString& caption = QStringLiteral("&Listele"), QWidget* box = nullptr);
    // "Tümünü Seç " ticks every one of `ticks`, "Seçimi Çevir" turns each
    // over; in `box` when they sit in one.
    TickButtons tickButtons(const QList<QCheckBox*>& ticks, QWidget* box = nullptr)
    {
        return tickButtonsFor(ticks, box ? box : this);
    }

    // ---- the grid ----
    // Read-only whole rows of `model`; `singleRow` allows one row selected
    // at a time. The grid takes the rest of the column's height. A double
    // click opens the row's document when document columns are set.
    QTableView* movementGrid(DatasetModel* model, const QString& selectionColour = QStringLiteral("#409FFF"),
                             bool singleRow = false);
    // Keeps `view` over the page's rows moving through all of them when they
    // are read a window at a time (WindowFollower).
    void followWindows(QTableView* view);
    // `openOnDoubleClick` false: the page's host opens the document itself.
    void setDocumentColumns(DocumentColumns columns, bool openOnDoubleClick = true)
    {
        m_document = std::move(columns);
        m_opensDocuments = openOnDoubleClick;
    }

    // ---- the totals row under the grid ----
    // The count on the left, taking the room left.
    QLabel* totalsCount();
    // A captioned amount box, or `value` after its caption; an empty
    // caption shows the value alone.
    QLabel* totalsAmount(const QString& caption, QLabel* value = nullptr);
    // Plain labels: `left` on the left, `right` on the right.
    void totalsLine(const QList<QLabel*>& left, const QList<QLabel*>& right);

private:
    QGridLayout* totals();

    Dataset m_rows;
    QVBoxLayout* m_column;
    QTableView* m_grid = nullptr;
    QGridLayout* m_totals = nullptr;
    int m_totalsColumn = 1;
    std::optional<DocumentColumns> m_document;
    bool m_opensDocuments = false;
};

} // namespace darvo
