/*
 * Edits a print template in memory, with a tree of its bands and items on the left and a live
 * preview on the right. m_band and m_item hold the selection as indexes into the template:
 * choosing a tree node fills the editors, and an edit writes them back, marks the template
 * modified and redraws the preview. Adding and removing change the lists first, then rebuild the
 * tree, which selects again by index. m_loading keeps the filling of widgets by code from being
 * taken for edits. The file is written by kaydet, from its button or on closing.
 */
#include "ui/report/TF_Sablon_Tasarim.h"

#include "report/QrCode.h"
#include "ui/MessageBoxes.h"
#include "ui/report/ReportView.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QSplitter>
#include <QStackedWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace darvo::report {

namespace {

QString bandCaption(const TemplateBand& b)
{
    QString s = bandName(b.kind, b.subDetail);
    if (!b.dataset.isEmpty())
        s += QStringLiteral(" (") + b.dataset + u')';
    if (!b.group.isEmpty())
        s += u' ' + b.group;
    return s;
}

// Lines and boxes get a fixed mark, and an empty text gets a placeholder, so that the node stays
// visible and can be picked.
QString itemCaption(const TemplateItem& it)
{
    switch (it.type) {
    case TemplateItem::Type::Line:
        return QStringLiteral("— çizgi");
    case TemplateItem::Type::Box:
        return QStringLiteral("□ kutu");
    case TemplateItem::Type::Ean8:
    case TemplateItem::Type::Ean13:
    case TemplateItem::Type::Qr:
        return QStringLiteral("▥ ") + codeTypeName(it.type) + QStringLiteral(": ")
            + (it.text.isEmpty() ? QStringLiteral("(boş)") : it.text);
    default:
        return it.text.isEmpty() ? QStringLiteral("(boş metin)") : it.text;
    }
}

// Millimetres from 0 up, rounded to one decimal: setting 12.34 shows and returns 12.3.
QDoubleSpinBox* spin(QWidget* parent, double max, double step = 0.5)
{
    auto* s = new QDoubleSpinBox(parent);
    s->setRange(0, max);
    s->setDecimals(1);
    s->setSingleStep(step);
    s->setSuffix(QStringLiteral(" mm"));
    return s;
}

} // namespace

TF_Sablon_Tasarim::TF_Sablon_Tasarim(const QString& path, const Bindings& bindings, QWidget* parent)
    : QDialog(parent), m_path(path), m_data(bindings)
{
    setObjectName(QStringLiteral("F_Sablon_Tasarim"));
    setWindowTitle(QStringLiteral("Form Tasarımı - ") + QFileInfo(path).fileName());
    // A path with no file starts an empty template, which kaydet then writes there.
    if (QFileInfo::exists(path)) {
        try {
            m_t = Template::load(path);
        } catch (const TemplateError& e) {
            uyariGoster(e.message());
        }
    }
    // A template that names no data sets takes those bound by the caller, so that the field list
    // and the data set box have something to offer.
    if (m_t.datasets.isEmpty())
        m_t.datasets = m_data.keys();

    auto* outer = new QHBoxLayout(this);
    auto* split = new QSplitter(this);
    outer->addWidget(split);

    auto* left = new QWidget(split);
    auto* ll = new QVBoxLayout(left);
    Agac = new QTreeWidget(left);
    Agac->setHeaderLabel(QStringLiteral("Bantlar ve Öğeler"));
    ll->addWidget(Agac, 1);
    auto* addRow = new QHBoxLayout;
    auto* yeniMetin = new QPushButton(QStringLiteral("Yeni Metin"), left);
    auto* yeniBant = new QPushButton(QStringLiteral("Yeni Bant"), left);
    YeniBarkod = new QPushButton(QStringLiteral("Yeni Barkod"), left);
    auto* sil = new QPushButton(QStringLiteral("Sil"), left);
    addRow->addWidget(yeniMetin);
    addRow->addWidget(YeniBarkod);
    addRow->addWidget(yeniBant);
    addRow->addWidget(sil);
    ll->addLayout(addRow);
    auto* bandMenu = new QMenu(yeniBant);
    // The flag is subDetail: Detail stands twice, once as the main band and once as the
    // sub-detail.
    const QList<QPair<BandKind, bool>> kinds{{BandKind::Title, false},       {BandKind::PageHeader, false},
                                             {BandKind::ColumnHeader, false}, {BandKind::GroupHeader, false},
                                             {BandKind::Detail, false},       {BandKind::SectionHeader, false},
                                             {BandKind::Detail, true},        {BandKind::SectionFooter, false},
                                             {BandKind::GroupFooter, false},  {BandKind::Summary, false},
                                             {BandKind::PageFooter, false}};
    for (const auto& [kind, sub] : kinds) {
        const BandKind k = kind;
        const bool s = sub;
        bandMenu->addAction(bandName(k, s), this, [this, k, s] { addBand(k, s); });
    }
    yeniBant->setMenu(bandMenu);
    auto* codeMenu = new QMenu(YeniBarkod);
    for (TemplateItem::Type t : {TemplateItem::Type::Ean8, TemplateItem::Type::Ean13, TemplateItem::Type::Qr})
        codeMenu->addAction(codeTypeName(t), this, [this, t] { addCode(t); });
    YeniBarkod->setMenu(codeMenu);

    m_editors = new QStackedWidget(left);
    auto* none = new QLabel(QStringLiteral("Bir bant veya öğe seçiniz."), m_editors);
    auto* itemPage = new QWidget(m_editors);
    auto* f = new QFormLayout(itemPage);
    Metin = new QLineEdit(itemPage);
    f->addRow(QStringLiteral("Metin :"), Metin);
    Alanlar = new QComboBox(itemPage);
    AlanEkle = new QPushButton(QStringLiteral("Alan Ekle"), itemPage);
    auto* fieldRow = new QHBoxLayout;
    fieldRow->addWidget(Alanlar, 1);
    fieldRow->addWidget(AlanEkle);
    f->addRow(QStringLiteral("Alan :"), fieldRow);
    X = spin(itemPage, 1000);
    Y = spin(itemPage, 1000);
    Genislik = spin(itemPage, 1000);
    Yukseklik = spin(itemPage, 1000);
    f->addRow(QStringLiteral("Sol :"), X);
    f->addRow(QStringLiteral("Üst :"), Y);
    f->addRow(QStringLiteral("Genişlik :"), Genislik);
    f->addRow(QStringLiteral("Yükseklik :"), Yukseklik);
    Punto = new QDoubleSpinBox(itemPage);
    Punto->setRange(4, 72);
    Punto->setDecimals(1);
    f->addRow(QStringLiteral("Punto :"), Punto);
    Kalin = new QCheckBox(QStringLiteral("Kalın"), itemPage);
    Cerceve = new QCheckBox(QStringLiteral("Çerçeve"), itemPage);
    auto* styleRow = new QHBoxLayout;
    styleRow->addWidget(Kalin);
    styleRow->addWidget(Cerceve);
    f->addRow(QString(), styleRow);
    Hiza = new QComboBox(itemPage);
    // The order matters: itemEdited reads index 1 as centre, 2 as right and the rest as left.
    Hiza->addItems({QStringLiteral("Sola"), QStringLiteral("Ortaya"), QStringLiteral("Sağa")});
    f->addRow(QStringLiteral("Hizalama :"), Hiza);
    Bicim = new QLineEdit(itemPage);
    Bicim->setPlaceholderText(QStringLiteral(",0.00"));
    f->addRow(QStringLiteral("Biçim :"), Bicim);
    QrKodlama = new QComboBox(itemPage);
    // The index is stored as qrEncoding, so the names must come in the order of those values.
    QrKodlama->addItems(qrEncodingNames());
    f->addRow(QStringLiteral("Kodlama :"), QrKodlama);
    SessizBolge = new QSpinBox(itemPage);
    SessizBolge->setRange(0, QrMatrix::MaxQuietZone);
    f->addRow(QStringLiteral("Sessiz Bölge :"), SessizBolge);

    auto* bandPage = new QWidget(m_editors);
    auto* bf = new QFormLayout(bandPage);
    BantYuksekligi = spin(bandPage, 500);
    bf->addRow(QStringLiteral("Yükseklik :"), BantYuksekligi);
    BantVeriKumesi = new QComboBox(bandPage);
    BantVeriKumesi->setEditable(true);
    bf->addRow(QStringLiteral("Veri Kümesi :"), BantVeriKumesi);
    BantGrubu = new QLineEdit(bandPage);
    BantGrubu->setPlaceholderText(QStringLiteral("[frxCari.CARIKOD]"));
    bf->addRow(QStringLiteral("Grup :"), BantGrubu);
    BantBaglantisi = new QLineEdit(bandPage);
    BantBaglantisi->setPlaceholderText(QStringLiteral("LINEINDEX=INDEXNO"));
    bf->addRow(QStringLiteral("Bağlantı :"), BantBaglantisi);
    BantYeniSayfa = new QCheckBox(QStringLiteral("Yeni Sayfadan Başla"), bandPage);
    bf->addRow(QString(), BantYeniSayfa);
    // These calls fix the page numbers that select and selectionChanged switch to: 0 nothing
    // selected, 1 item, 2 band.
    m_editors->addWidget(none);
    m_editors->addWidget(itemPage);
    m_editors->addWidget(bandPage);
    ll->addWidget(m_editors);

    auto* buttons = new QHBoxLayout;
    auto* kaydetButton = new QPushButton(QStringLiteral("Kaydet"), left);
    auto* kapat = new QPushButton(QStringLiteral("Kapat"), left);
    buttons->addStretch();
    buttons->addWidget(kaydetButton);
    buttons->addWidget(kapat);
    ll->addLayout(buttons);

    auto* right = new QWidget(split);
    auto* rl = new QVBoxLayout(right);
    Hatalar = new QLabel(right);
    Hatalar->setWordWrap(true);
    Hatalar->setStyleSheet(QStringLiteral("color: #b00000;"));
    rl->addWidget(Hatalar);
    Onizleme = new ReportView;
    auto* scroll = new QScrollArea(right);
    scroll->setWidget(Onizleme);
    scroll->setAlignment(Qt::AlignHCenter);
    rl->addWidget(scroll, 1);
    split->setStretchFactor(1, 1);
    split->setSizes({380, 800});
    Alanlar->setMinimumContentsLength(24);

    for (const QString& f2 : fieldChoices())
        Alanlar->addItem(f2);
    BantVeriKumesi->addItems(m_t.datasets);

    connect(Agac, &QTreeWidget::currentItemChanged, this, &TF_Sablon_Tasarim::selectionChanged);
    // textEdited fires for typing and not for setText, but valueChanged, toggled and
    // currentIndexChanged also fire when selectionChanged fills the boxes; for those itemEdited
    // depends on m_loading.
    for (QLineEdit* e : {Metin, Bicim})
        connect(e, &QLineEdit::textEdited, this, &TF_Sablon_Tasarim::itemEdited);
    for (QDoubleSpinBox* s : {X, Y, Genislik, Yukseklik, Punto})
        connect(s, &QDoubleSpinBox::valueChanged, this, &TF_Sablon_Tasarim::itemEdited);
    for (QCheckBox* c : {Kalin, Cerceve})
        connect(c, &QCheckBox::toggled, this, &TF_Sablon_Tasarim::itemEdited);
    connect(Hiza, &QComboBox::currentIndexChanged, this, &TF_Sablon_Tasarim::itemEdited);
    connect(QrKodlama, &QComboBox::currentIndexChanged, this, &TF_Sablon_Tasarim::itemEdited);
    connect(SessizBolge, &QSpinBox::valueChanged, this, &TF_Sablon_Tasarim::itemEdited);
    connect(BantYuksekligi, &QDoubleSpinBox::valueChanged, this, &TF_Sablon_Tasarim::bandEdited);
    connect(BantVeriKumesi, &QComboBox::currentTextChanged, this, &TF_Sablon_Tasarim::bandEdited);
    connect(BantGrubu, &QLineEdit::textEdited, this, &TF_Sablon_Tasarim::bandEdited);
    connect(BantBaglantisi, &QLineEdit::textEdited, this, &TF_Sablon_Tasarim::bandEdited);
    connect(BantYeniSayfa, &QCheckBox::toggled, this, &TF_Sablon_Tasarim::bandEdited);
    connect(AlanEkle, &QPushButton::clicked, this, [this] {
        if (Alanlar->currentText().isEmpty())
            return;
        // Goes in at the cursor in brackets, such as [frxCari.CARIKOD], and replaces selected
        // text.
        Metin->insert(u'[' + Alanlar->currentText() + u']');
        itemEdited();
    });
    connect(yeniMetin, &QPushButton::clicked, this, &TF_Sablon_Tasarim::addText);
    connect(sil, &QPushButton::clicked, this, &TF_Sablon_Tasarim::removeSelected);
    connect(kaydetButton, &QPushButton::clicked, this, &TF_Sablon_Tasarim::kaydet);
    connect(kapat, &QPushButton::clicked, this, &QDialog::close);

    rebuildTree();
    refreshPreview();
    resize(1100, 720);
}

// Names have the form frxCari.CARIKOD, data set and field, as fieldsOf returns them, so the
// contains test below can match the two sources.
QStringList TF_Sablon_Tasarim::fieldChoices() const
{
    QStringList out;
    for (const QString& ds : m_t.datasets) {
        if (const SourcePtr src = m_data.value(ds)) {
            for (const QString& f : src->fieldNames())
                out << ds + u'.' + f;
        }
    }
    // Fields the template already uses, in case a dataset is not bound here.
    for (const TemplateBand& b : m_t.bands)
        for (const TemplateItem& it : b.items)
            for (const QString& f : fieldsOf(it.text))
                if (!out.contains(f))
                    out << f;
    return out;
}

// Without bound data there is nothing to check names against, so an empty list does not prove that
// the template was checked.
QStringList TF_Sablon_Tasarim::problems() const
{
    return m_data.isEmpty() ? QStringList() : checkTemplate(m_t, m_data);
}

// Gives the bound data when the template passes the check against it, otherwise a made-up source
// for each data set the template names or uses. One problem therefore switches the whole preview
// to sample rows.
Bindings TF_Sablon_Tasarim::previewData() const
{
    if (!m_data.isEmpty() && checkTemplate(m_t, m_data).isEmpty())
        return m_data;
    // Stand-in rows that show each field's name where its value will be;
    // a field an EAN item draws gets a valid sample code, since its name
    // would only show the refusal of a code that is not digits.
    QHash<QString, QString> samples;
    // Keys are full field names. The codes need a correct check digit: the first seven digits of
    // 96385074, weighted 3 and 1 in turn, give 27 + 6 + 9 + 8 + 15 + 0 + 21 = 86, and the last
    // digit 4 makes 90. A field drawn by both types keeps the code of the later item.
    for (const TemplateBand& b : m_t.bands)
        for (const TemplateItem& it : b.items)
            if (it.type == TemplateItem::Type::Ean8 || it.type == TemplateItem::Type::Ean13)
                for (const QString& f : fieldsOf(it.text))
                    samples.insert(f, it.type == TemplateItem::Type::Ean8 ? QStringLiteral("96385074")
                                                                          : QStringLiteral("8690000000012"));
    QHash<QString, QStringList> fields;
    // operator[] alone creates the entry, so a data set with no field in use still becomes a
    // source.
    for (const QString& ds : m_t.datasets)
        fields[ds];
    for (const TemplateBand& b : m_t.bands) {
        if (!b.dataset.isEmpty())
            fields[b.dataset];
        // The part before = is a field of the sub-detail's own data set: LINEINDEX=INDEXNO adds
        // LINEINDEX to it, even when no item draws that field.
        if (b.subDetail && b.link.contains(u'='))
            fields[b.dataset] << b.link.section(u'=', 0, 0).trimmed();
        // Text and group are joined to search both in one call. frxCari.CARIKOD is split at the
        // first dot into data set frxCari and field CARIKOD; a later dot stays in the field.
        for (const TemplateItem& it : b.items)
            for (const QString& f : fieldsOf(it.text + b.group))
                fields[f.section(u'.', 0, 0)] << f.section(u'.', 1);
    }
    Bindings sample;
    for (auto it = fields.cbegin(); it != fields.cend(); ++it) {
        QStringList names = it.value();
        names.removeDuplicates();
        auto src = std::make_shared<TableSource>(names);
        for (int row = 0; row < 3; ++row) {
            QVariantList values;
            for (const QString& n : names)
                values << samples.value(it.key() + u'.' + n, n);
            src->addRow(values);
        }
        sample.insert(it.key(), src);
    }
    return sample;
}

// Problems are listed but do not stop the drawing, as previewData then supplies sample rows. If
// building or layout throws, setDocument is not reached: the earlier document stays in view and
// the exception's text replaces the list.
void TF_Sablon_Tasarim::refreshPreview()
{
    const QStringList p = problems();
    Hatalar->setText(p.isEmpty() ? QString() : p.join(u'\n'));
    Hatalar->setVisible(!p.isEmpty());
    try {
        auto doc = std::make_shared<const RenderedDocument>(report::layout(buildReport(m_t, previewData())));
        // Read before setDocument and put back after it, so that an edit does not take the user
        // away from the page being worked on.
        const int page = Onizleme->page();
        Onizleme->setDocument(doc);
        Onizleme->setPage(page);
    } catch (const std::exception& e) {
        Hatalar->setText(QString::fromStdString(e.what()));
        Hatalar->setVisible(true);
    }
}

// Each node carries its band index in UserRole and its item index in UserRole + 1, with -1 for the
// band itself. These go stale when the lists change, so adding and removing must end with a
// rebuild.
void TF_Sablon_Tasarim::rebuildTree()
{
    // Clearing the tree can change its current item; without the flag selectionChanged would
    // overwrite m_band and m_item before select below uses them.
    m_loading = true;
    Agac->clear();
    for (int b = 0; b < m_t.bands.size(); ++b) {
        auto* bi = new QTreeWidgetItem(Agac, {bandCaption(m_t.bands[b])});
        bi->setData(0, Qt::UserRole, b);
        bi->setData(0, Qt::UserRole + 1, -1);
        for (int i = 0; i < m_t.bands[b].items.size(); ++i) {
            auto* ii = new QTreeWidgetItem(bi, {itemCaption(m_t.bands[b].items[i])});
            ii->setData(0, Qt::UserRole, b);
            ii->setData(0, Qt::UserRole + 1, i);
        }
    }
    Agac->expandAll();
    m_loading = false;
    select(m_band, m_item);
}

// Makes the node current and leaves the rest to selectionChanged, so m_loading must be false. An
// item index out of range falls back to the band, as after removing an item; a band index not in
// the tree clears the selection and shows the hint page.
void TF_Sablon_Tasarim::select(int band, int item)
{
    for (int b = 0; b < Agac->topLevelItemCount(); ++b) {
        QTreeWidgetItem* bi = Agac->topLevelItem(b);
        if (b != band)
            continue;
        Agac->setCurrentItem(item >= 0 && item < bi->childCount() ? bi->child(item) : bi);
        return;
    }
    m_band = m_item = -1;
    m_editors->setCurrentIndex(0);
}

// The pointer goes into m_t.bands and must not be kept across inserting or removing a band;
// addItem asks for it again after addBand.
TemplateBand* TF_Sablon_Tasarim::currentBand()
{
    return m_band >= 0 && m_band < m_t.bands.size() ? &m_t.bands[m_band] : nullptr;
}

// Null when the band itself is selected, as m_item is then -1. With an item selected currentBand
// is non-null too, so testing the band alone does not tell the two apart.
TemplateItem* TF_Sablon_Tasarim::currentItem()
{
    TemplateBand* b = currentBand();
    return b && m_item >= 0 && m_item < b->items.size() ? &b->items[m_item] : nullptr;
}

void TF_Sablon_Tasarim::selectionChanged()
{
    if (m_loading)
        return;
    QTreeWidgetItem* cur = Agac->currentItem();
    m_band = cur ? cur->data(0, Qt::UserRole).toInt() : -1;
    m_item = cur ? cur->data(0, Qt::UserRole + 1).toInt() : -1;
    // The setters below emit change signals. If itemEdited ran on the new X, it would copy the Y
    // still shown for the previous item into this one.
    m_loading = true;
    if (TemplateItem* it = currentItem()) {
        Metin->setText(it->text);
        Metin->setEnabled(it->carriesText());
        AlanEkle->setEnabled(it->carriesText());
        // Letters matter to texts and to the digits under EAN bars; the
        // rest of the text styling does not apply to a code.
        const bool text = it->type == TemplateItem::Type::Text;
        const bool qr = it->type == TemplateItem::Type::Qr;
        Punto->setEnabled(text || it->type == TemplateItem::Type::Ean8 || it->type == TemplateItem::Type::Ean13);
        for (QWidget* w : std::initializer_list<QWidget*>{Kalin, Cerceve, Hiza, Bicim})
            w->setEnabled(text);
        QrKodlama->setEnabled(qr);
        SessizBolge->setEnabled(qr);
        QrKodlama->setCurrentIndex(it->qrEncoding);
        SessizBolge->setValue(it->quietZone);
        X->setValue(it->x);
        Y->setValue(it->y);
        Genislik->setValue(it->w);
        Yukseklik->setValue(it->h);
        Punto->setValue(it->style.size);
        Kalin->setChecked(it->style.bold);
        Cerceve->setChecked(it->style.frame);
        Hiza->setCurrentIndex(it->style.align == Align::Center ? 1 : it->style.align == Align::Right ? 2 : 0);
        Bicim->setText(it->format);
        m_editors->setCurrentIndex(1);
    } else if (TemplateBand* b = currentBand()) {
        BantYuksekligi->setValue(b->height);
        BantVeriKumesi->setCurrentText(b->dataset);
        BantGrubu->setText(b->group);
        BantBaglantisi->setText(b->link);
        BantYeniSayfa->setChecked(b->newPage);
        // bandEdited writes the data set for the same three kinds; the two conditions must stay
        // alike.
        BantVeriKumesi->setEnabled(b->kind == BandKind::Detail || b->kind == BandKind::SectionHeader
                                   || b->kind == BandKind::SectionFooter);
        BantGrubu->setEnabled(b->kind == BandKind::GroupHeader || b->kind == BandKind::GroupFooter);
        BantBaglantisi->setEnabled(b->subDetail);
        m_editors->setCurrentIndex(2);
    } else {
        m_editors->setCurrentIndex(0);
    }
    m_loading = false;
}

// Copies the whole editor page into the item, not just the field that changed, which is why
// selectionChanged has to fill every box first. The tree node is renamed in place; a rebuild would
// select it anew and refill the editors while the user types.
void TF_Sablon_Tasarim::itemEdited()
{
    TemplateItem* it = currentItem();
    if (m_loading || !it)
        return;
    it->text = Metin->text();
    it->x = X->value();
    it->y = Y->value();
    it->w = Genislik->value();
    it->h = Yukseklik->value();
    it->style.size = Punto->value();
    it->style.bold = Kalin->isChecked();
    it->style.frame = Cerceve->isChecked();
    it->style.align = Hiza->currentIndex() == 1 ? Align::Center : Hiza->currentIndex() == 2 ? Align::Right : Align::Left;
    it->format = Bicim->text();
    if (it->type == TemplateItem::Type::Qr) {
        it->qrEncoding = QrKodlama->currentIndex();
        it->quietZone = SessizBolge->value();
    }
    m_modified = true;
    if (QTreeWidgetItem* cur = Agac->currentItem())
        cur->setText(0, itemCaption(*it));
    refreshPreview();
}

// Does nothing while an item is selected: currentBand is set then as well, but the band page may
// still hold another band's values.
void TF_Sablon_Tasarim::bandEdited()
{
    TemplateBand* b = currentBand();
    if (m_loading || !b || currentItem())
        return;
    b->height = BantYuksekligi->value();
    if (b->kind == BandKind::Detail || b->kind == BandKind::SectionHeader || b->kind == BandKind::SectionFooter)
        b->dataset = BantVeriKumesi->currentText().trimmed();
    b->group = BantGrubu->text().trimmed();
    b->link = BantBaglantisi->text().trimmed();
    b->newPage = BantYeniSayfa->isChecked();
    m_modified = true;
    if (QTreeWidgetItem* cur = Agac->currentItem())
        cur->setText(0, bandCaption(*b));
    refreshPreview();
}

void TF_Sablon_Tasarim::addText()
{
    TemplateItem it;
    it.text = QStringLiteral("Yeni metin");
    addItem(it);
}

void TF_Sablon_Tasarim::addCode(TemplateItem::Type type)
{
    TemplateItem it;
    it.type = type;
    // Sizes a scanner reads at label printers' resolutions.
    if (type == TemplateItem::Type::Qr) {
        it.w = it.h = 20;
    } else {
        // An EAN-13 is 95 modules across and an EAN-8 only 67, hence the wider box. The type size
        // is for the digits under the bars.
        it.w = type == TemplateItem::Type::Ean8 ? 27 : 38;
        it.h = 18;
        it.style.size = 7;
    }
    addItem(it);
}

// Adds to the selected band, or to the first one if none is selected; an empty template gets a
// title band to hold the item.
void TF_Sablon_Tasarim::addItem(const TemplateItem& it)
{
    if (!currentBand()) {
        if (m_t.bands.isEmpty())
            addBand(BandKind::Title);
        m_band = 0;
    }
    currentBand()->items.push_back(it);
    // The band grows to hold the item and does not shrink: y 2 with height 18 turns an 8 mm band
    // into 20 mm, while a 30 mm band stays.
    currentBand()->height = std::max(currentBand()->height, it.y + it.h);
    m_item = int(currentBand()->items.size()) - 1;
    m_modified = true;
    rebuildTree();
    refreshPreview();
}

void TF_Sablon_Tasarim::addBand(BandKind kind, bool subDetail)
{
    TemplateBand b;
    b.kind = kind;
    b.subDetail = subDetail;
    b.height = 8;
    // Bands print in their own order whatever the list says; keep the list
    // in that order so the designer reads like the page.
    int at = 0;
    // Stops at the first band of a higher kind, so a new band follows those of its own kind: with
    // kinds 1, 3, 3, 5 a new 3 lands at index 3. A sub-detail has the kind Detail and so follows
    // the details already there.
    while (at < m_t.bands.size() && int(m_t.bands[at].kind) <= int(kind))
        ++at;
    m_t.bands.insert(at, b);
    m_band = at;
    m_item = -1;
    m_modified = true;
    rebuildTree();
    refreshPreview();
}

// A selected item is removed alone and its band becomes the selection. Otherwise the band goes
// together with its items, and nothing is selected afterwards.
void TF_Sablon_Tasarim::removeSelected()
{
    TemplateBand* b = currentBand();
    if (!b)
        return;
    if (currentItem()) {
        b->items.removeAt(m_item);
        m_item = -1;
    } else {
        m_t.bands.removeAt(m_band);
        m_band = -1;
    }
    m_modified = true;
    rebuildTree();
    refreshPreview();
}

// m_modified is cleared only after a successful save; on failure the message has been shown, and
// false lets closeEvent keep the window open.
bool TF_Sablon_Tasarim::kaydet()
{
    try {
        m_t.save(m_path);
    } catch (const TemplateError& e) {
        uyariGoster(e.message());
        return false;
    }
    m_modified = false;
    return true;
}

// Tested from left to right: an unchanged template closes without a question, a no closes and
// drops the changes, and a yes closes if kaydet succeeds. After a failed save the event is
// ignored, so the edits stay in the open window.
void TF_Sablon_Tasarim::closeEvent(QCloseEvent* event)
{
    if (m_modified && onayIste(QStringLiteral("Form değişti. Kaydedilsin mi?")) && !kaydet()) {
        event->ignore();
        return;
    }
    event->accept();
}

} // namespace darvo::report
