/*
 * Runs SQL typed by the user on a second thread and shows the rows in a grid, one window of rows
 * at a time. calistir() passes a job to isGonder, which marks the window busy and queues the job
 * on SqlIsci's thread; there the connection is opened, the statement classified and a read begun.
 * Results return as queued calls to the window, so widgets and model are touched on its thread
 * only. A change goes back to the window for the user's consent and then becomes a second job.
 * m_calisiyor keeps jobs from overlapping, and m_komut holds the statement for later windows.
 */
#include "admin/forms/TF_sql.h"

#include "admin/SqlKonsolu.h"
#include "admin/TabloAktarimi.h"
#include "shell/Kullanicilar.h"
#include "db/Errors.h"
#include "db/Formats.h"
#include "db/fbsql/FbApi.h"
#include "ui/ErrorReporting.h"
#include "ui/FormSupport.h"
#include "ui/NumberedRowsModel.h"

#include <algorithm>
#include <QAtomicInteger>
#include <QFile>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMutex>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSplitter>
#include <QTableView>
#include <QThread>
#include <QVBoxLayout>

#include <optional>

namespace darvo {

using admin::KomutTuru;
using admin::SatirPenceresi;

// The rows read so far of the statement shown, its column names as titles;
// when rows follow, the grid's scrolling to its end asks for the next window.
class SqlSonucModeli : public NumberedRowsModel {
public:
    SqlSonucModeli(QObject* parent, std::function<void()> sonraki)
        : NumberedRowsModel(parent), m_sonraki(std::move(sonraki))
    {
    }

    void temizle()
    {
        beginResetModel();
        m_sutunlar.clear();
        m_satirlar.clear();
        // Cleared with the rows so that the grid cannot ask for more of the old statement while a
        // new one runs.
        m_dahaVar = false;
        endResetModel();
    }
    void ilkPencere(SatirPenceresi p)
    {
        beginResetModel();
        m_sutunlar = p.sutunlar;
        m_satirlar = std::move(p.satirlar);
        m_dahaVar = p.dahaVar;
        endResetModel();
    }
    void ekle(SatirPenceresi p)
    {
        // Taken before the test for an empty window: an empty last window still has to end the
        // fetching, or canFetchMore would stay true and the grid would ask again.
        m_dahaVar = p.dahaVar;
        if (p.satirlar.empty())
            return;
        // Qt wants the last row inclusive: with 200 rows held and 50 arriving, the range is 200 to
        // 249. An empty window would put the last row before the first, hence the return above.
        beginInsertRows({}, int(m_satirlar.size()), int(m_satirlar.size() + p.satirlar.size()) - 1);
        for (auto& s : p.satirlar)
            m_satirlar.push_back(std::move(s));
        endInsertRows();
    }
    // Ends the fetching but keeps the rows already read on show.
    void durdur() { m_dahaVar = false; }
    bool dahaVar() const { return m_dahaVar; }
    // The row must exist, as the vector is not range-checked; a column past the end of a short row
    // gives an invalid QVariant.
    QVariant deger(int satir, int sutun) const { return m_satirlar[size_t(satir)].value(sutun); }

    int rowCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() ? 0 : int(m_satirlar.size());
    }
    int columnCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() ? 0 : int(m_sutunlar.size());
    }
    QVariant data(const QModelIndex& i, int role) const override
    {
        if (!i.isValid())
            return {};
        const QVariant v = deger(i.row(), i.column());
        if (role == Qt::DisplayRole)
            return metin(v);
        if (role == Qt::TextAlignmentRole) {
            const int t = v.typeId();
            const bool sayi = t == QMetaType::Int || t == QMetaType::LongLong || t == QMetaType::Double ||
                              (t == QMetaType::QString && !v.isNull() && sayiMi(v.toString()));
            return int((sayi ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
        }
        return {};
    }
    bool canFetchMore(const QModelIndex& parent) const override { return !parent.isValid() && m_dahaVar; }
    void fetchMore(const QModelIndex& parent) override
    {
        // Only starts the read: the rows arrive later through ekle, so the row count is unchanged
        // when this returns.
        if (!parent.isValid() && m_dahaVar && m_sonraki)
            m_sonraki();
    }

private:
    QString columnTitle(int column) const override { return m_sutunlar.value(column); }
    static bool sayiMi(const QString& s)
    {
        // Finds decimals that arrive as text so that they align right like numbers: "-12.50"
        // matches, while "12" and "1.234,5" do not.
        static const QRegularExpression r(QStringLiteral("^-?\\d+\\.\\d+$"));
        return r.match(s).hasMatch();
    }
    static QString metin(const QVariant& v)
    {
        // Tested before the type, so NULL is an empty cell in any column; a null byte array would
        // otherwise read "(BLOB 0 bayt)".
        if (v.isNull())
            return QString();
        switch (v.typeId()) {
        case QMetaType::QDate: return formatDate(v.toDate());
        case QMetaType::QDateTime: return formatDateTime(v.toDateTime());
        case QMetaType::QTime: return formatTime(v.toTime(), true);
        case QMetaType::QByteArray: return QStringLiteral("(BLOB %1 bayt)").arg(v.toByteArray().size());
        default: return v.toString();
        }
    }

    std::function<void()> m_sonraki;
    QStringList m_sutunlar;
    std::vector<QVariantList> m_satirlar;
    bool m_dahaVar = false;
};

// Lives on the console's thread: the console's own connection, a copy of
// the firm connection made and opened there on the first statement.
class SqlIsci : public QObject {
public:
    SqlIsci(QString kaynak, QString ad) : m_kaynak(std::move(kaynak)), m_ad(std::move(ad)) {}

    QSqlDatabase baglanti()
    {
        if (!m_db.isOpen()) {
            // Cloned by connection name, the form Qt offers for cloning from another thread. A
            // connection belongs to the thread that makes it, so this happens inside a job and not
            // in the constructor.
            QSqlDatabase db = QSqlDatabase::cloneDatabase(m_kaynak, m_ad);
            admin::konsolBaglantisiniHazirla(db, aktifKullaniciAdi());
            if (!db.open()) {
                const QSqlError e = db.lastError();
                // The error is copied first, then the local handle is let go, because
                // removeDatabase expects no live handle to that name. m_db is not assigned, so the
                // next statement tries to connect again.
                db = QSqlDatabase();
                QSqlDatabase::removeDatabase(m_ad);
                throw DatabaseError(e);
            }
            // The lock covers just the assignment, since iptal() reads m_db from the window's
            // thread. The possibly slow open() runs outside it, so the window never waits for a
            // connection attempt here.
            QMutexLocker l(&m_mutex);
            m_db = db;
        }
        return m_db;
    }
    void kapat()
    {
        {
            // The inner block releases the lock and the last handle before removeDatabase. An
            // invalid m_db means that no connection was opened, for example when the window closes
            // without running a statement, and there is nothing to remove.
            QMutexLocker l(&m_mutex);
            if (!m_db.isValid())
                return;
            m_db.close();
            m_db = QSqlDatabase();
        }
        QSqlDatabase::removeDatabase(m_ad);
    }
    // From the window's thread.
    bool iptal()
    {
        QMutexLocker l(&m_mutex);
        // The worker does not hold the mutex while a statement runs, as baglanti() returns its own
        // handle, so the cancel can get in during a long one. False when there is no connection
        // yet.
        return m_db.isValid() && fbsql::cancelOperation(m_db);
    }

private:
    QString m_kaynak;
    QString m_ad;
    QMutex m_mutex;
    QSqlDatabase m_db;
};

namespace {

// Connection names are shared by the whole process. The counter gives each console its own,
// SqlKonsolu-1, then SqlKonsolu-2, so two open windows do not replace each other's connection.
QAtomicInteger<int> s_konsolSayaci;

} // namespace

TF_sql::TF_sql(const QSqlDatabase& db, QWidget* parent)
    : ToolPage({}, QStringLiteral("SQL"), parent),
      Memo1(new QPlainTextEdit(this)),
      DBGrid1(new QTableView(this)),
      BtnCalistir(new QPushButton(QStringLiteral("Ç&alıştır"), this)),
      BtnTemizle(new QPushButton(QStringLiteral("&Temizle"), this)),
      BtnDosya(new QPushButton(QStringLiteral("&Dosyadan Aç"), this)),
      BtnDurdur(new QPushButton(QStringLiteral("Durdur"), this)),
      BtnKapat(closeButton(QStringLiteral("&Kapat"))),
      Durum(new QLabel(this)),
      m_kaynak(db.connectionName()),
      m_model(new SqlSonucModeli(this, [this] { sonrakiPencere(); })),
      m_thread(new QThread(this)),
      m_isci(new SqlIsci(m_kaynak, QStringLiteral("SqlKonsolu-%1").arg(s_konsolSayaci.fetchAndAddRelaxed(1) + 1)))
{
    setWindowFlags(Qt::Window | Qt::WindowStaysOnTopHint);

    QFont sabit(QStringLiteral("Monospace"));
    sabit.setStyleHint(QFont::TypeWriter);
    Memo1->setFont(sabit);
    Memo1->setTabChangesFocus(true);
    DBGrid1->setModel(m_model);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->verticalHeader()->setDefaultSectionSize(DBGrid1->fontMetrics().height() + 6);
    BtnDurdur->setEnabled(false);

    auto* bolme = new QSplitter(Qt::Vertical, this);
    bolme->addWidget(Memo1);
    bolme->addWidget(DBGrid1);
    bolme->setStretchFactor(0, 1);
    bolme->setStretchFactor(1, 3);

    auto* alt = new QHBoxLayout;
    alt->addWidget(BtnCalistir);
    alt->addWidget(BtnTemizle);
    alt->addWidget(BtnDosya);
    alt->addWidget(BtnDurdur);
    alt->addWidget(Durum, 1);
    alt->addWidget(BtnKapat);

    auto* l = new QVBoxLayout(this);
    l->addWidget(bolme, 1);
    l->addLayout(alt);

    // The worker has no parent, because Qt does not move an object that has one to another thread.
    // The destructor deletes it for that reason.
    m_isci->moveToThread(m_thread);
    m_thread->start();

    connect(BtnCalistir, &QPushButton::clicked, this, [this] { runAction([this] { calistir(); }); });
    connect(BtnTemizle, &QPushButton::clicked, this, [this] { Memo1->clear(); });
    connect(BtnDosya, &QPushButton::clicked, this, [this] {
        runAction([this] {
            const QString f = QFileDialog::getOpenFileName(this, QStringLiteral("Dosyadan Aç"), QString(),
                                                           QStringLiteral("SQL (*.sql *.txt);;Tümü (*)"));
            if (!f.isEmpty())
                dosyadanAc(f);
        });
    });
    connect(BtnDurdur, &QPushButton::clicked, this, [this] { durdur(); });
    resize(900, 600);
}

TF_sql::~TF_sql()
{
    // Cancelled first: the closing call below waits its turn behind the running job, so without
    // this the window would hang until the statement ended by itself.
    if (m_calisiyor)
        m_isci->iptal();
    SqlIsci* isci = m_isci;
    // The connection is closed on the thread that opened it. The call blocks so that this is done
    // before the event loop is told to quit.
    QMetaObject::invokeMethod(isci, [isci] { isci->kapat(); }, Qt::BlockingQueuedConnection);
    m_thread->quit();
    m_thread->wait();
    // Deleted only after wait(), when no job can still be using it. Results still queued for the
    // window are dropped by Qt along with it.
    delete m_isci;
}

void TF_sql::mesgul(bool evet)
{
    m_calisiyor = evet;
    BtnCalistir->setEnabled(!evet);
    BtnDosya->setEnabled(!evet);
    BtnDurdur->setEnabled(evet);
    if (evet)
        Durum->setText(QStringLiteral("Çalışıyor..."));
}

// The job runs on the worker's thread, so it must not touch widgets or the model: it captures its
// input by value and returns its result with a queued call on the window.
void TF_sql::isGonder(std::function<void()> is)
{
    // Set before the job is queued, so a start that comes from the button or from scrolling in the
    // meantime is turned away by the callers' m_calisiyor test.
    mesgul(true);
    QMetaObject::invokeMethod(m_isci, std::move(is), Qt::QueuedConnection);
}

void TF_sql::calistir()
{
    // A refusal here comes before the model is cleared, so the previous result stays in the grid.
    if (m_calisiyor || !admin::konsolHaklari(m_port))
        return;
    const QString metin = Memo1->toPlainText();
    m_model->temizle();
    Durum->clear();
    // With nothing to send, the old result is already gone but no job starts and bitti() is not
    // emitted.
    if (admin::gonderilecekKomut(metin).isEmpty())
        return;
    // Kept apart from Memo1 so that scrolling goes on with the statement that was run, even if the
    // text has been edited since.
    m_komut = metin;
    SqlIsci* isci = m_isci;
    isGonder([this, isci, metin] {
        KomutTuru tur = KomutTuru::Bos;
        SatirPenceresi p;
        std::optional<DatabaseError> hata;
        try {
            const QSqlDatabase db = isci->baglanti();
            tur = admin::komutTuru(db, metin);
            // Only a read is carried out in this job. For the other kinds just the classification
            // goes back, as the warning and the question belong to the window's thread.
            if (tur == KomutTuru::Okuma)
                p = admin::pencereOku(db, metin, 0);
        } catch (const DatabaseError& e) {
            // Carried as a value, since an exception must not leave a call run by the worker's
            // event loop. It is thrown again on the window's thread, inside runAction.
            hata = e;
        }
        QMetaObject::invokeMethod(this, [this, tur, p = std::move(p), hata, metin]() mutable {
            // Cleared before the result is handled, because a confirmed change calls isGonder
            // again, which sets it anew.
            mesgul(false);
            runAction([&] {
                if (hata) {
                    Durum->setText(fbsql::isCancelled(hata->sqlError()) ? QStringLiteral("Durduruldu.")
                                                                        : QStringLiteral("Hata."));
                    // A cancelled statement is the user's own doing, so it shows in the status
                    // line only and is not raised as an error.
                    if (!fbsql::isCancelled(hata->sqlError()))
                        throw *hata;
                    return;
                }
                if (tur == KomutTuru::Okuma) {
                    m_model->ilkPencere(std::move(p));
                    DBGrid1->resizeColumnsToContents();
                    Durum->setText(QStringLiteral("%1 satır%2").arg(m_model->rowCount())
                                       .arg(m_model->dahaVar() ? QStringLiteral(" (devamı var)") : QString()));
                } else if (tur == KomutTuru::Yasak) {
                    m_port.warn(QStringLiteral("Uyarı"), admin::yasakKomutMesaji());
                } else if (tur == KomutTuru::Yazma) {
                    if (!m_port.ask(admin::degisiklikSorusu())) {
                        Durum->setText(QStringLiteral("Çalıştırılmadı."));
                        return;
                    }
                    SqlIsci* yazici = m_isci;
                    // Runs the text captured when the statement was classified, not what Memo1
                    // holds now, so the statement the user agreed to is the one executed.
                    isGonder([this, yazici, metin] {
                        int sayi = -1;
                        SatirPenceresi satirlar;
                        std::optional<DatabaseError> yazmaHatasi;
                        try {
                            sayi = admin::degisiklikCalistir(yazici->baglanti(), metin, &satirlar);
                        } catch (const DatabaseError& e) {
                            yazmaHatasi = e;
                        }
                        QMetaObject::invokeMethod(this, [this, sayi, satirlar = std::move(satirlar),
                                                         yazmaHatasi]() mutable {
                            mesgul(false);
                            runAction([&] {
                                if (yazmaHatasi) {
                                    const bool iptal = fbsql::isCancelled(yazmaHatasi->sqlError());
                                    Durum->setText(iptal ? QStringLiteral("Durduruldu; değişiklik geri alındı.")
                                                         : QStringLiteral("Hata; değişiklik geri alındı."));
                                    if (!iptal)
                                        throw *yazmaHatasi;
                                    return;
                                }
                                // A SELECT asked like a change shows its rows, read once.
                                if (!satirlar.sutunlar.isEmpty()) {
                                    m_model->ilkPencere(std::move(satirlar));
                                    DBGrid1->resizeColumnsToContents();
                                }
                                Durum->setText(admin::degisiklikBildirimi(sayi));
                                m_port.notify(QStringLiteral("Bilgi"), admin::degisiklikBildirimi(sayi),
                                              UserPort::Picture::Information);
                            });
                            emit bitti();
                        }, Qt::QueuedConnection);
                    });
                    return; // bitti() comes with the change
                }
            });
            // Still busy here means that a change was just queued, and its own callback emits
            // bitti(). After a read, an error, a forbidden statement or a declined question the
            // work ends here.
            if (!m_calisiyor)
                emit bitti();
        }, Qt::QueuedConnection);
    });
}

void TF_sql::sonrakiPencere()
{
    // The grid may ask again while a window is still on its way; such a request is dropped, or the
    // same rows would be added twice.
    if (m_calisiyor || !m_model->dahaVar())
        return;
    const QString metin = m_komut;
    // The rows already held are the offset of the next window: calistir() reads from 0, and once
    // 500 rows are shown the next read is given 500.
    const int atla = m_model->rowCount();
    SqlIsci* isci = m_isci;
    isGonder([this, isci, metin, atla] {
        SatirPenceresi p;
        std::optional<DatabaseError> hata;
        try {
            p = admin::pencereOku(isci->baglanti(), metin, atla);
        } catch (const DatabaseError& e) {
            hata = e;
        }
        QMetaObject::invokeMethod(this, [this, p = std::move(p), hata]() mutable {
            mesgul(false);
            if (hata) {
                // Without this canFetchMore would stay true and further scrolling would repeat the
                // failing read. The rows read before the error remain.
                m_model->durdur();
                const bool iptal = fbsql::isCancelled(hata->sqlError());
                Durum->setText(iptal ? QStringLiteral("Durduruldu.") : QStringLiteral("Hata."));
                if (!iptal)
                    runAction([&] { throw *hata; });
            } else {
                m_model->ekle(std::move(p));
                Durum->setText(QStringLiteral("%1 satır%2").arg(m_model->rowCount())
                                   .arg(m_model->dahaVar() ? QStringLiteral(" (devamı var)") : QString()));
            }
            emit bitti();
        }, Qt::QueuedConnection);
    });
}

void TF_sql::durdur()
{
    if (!m_calisiyor)
        return;
    m_model->durdur();
    // This is a request only: the window stays busy until the job's callback arrives, where a
    // cancelled statement appears as an error that isCancelled recognises.
    m_isci->iptal();
}

bool TF_sql::dosyadanAc(const QString& path)
{
    QStringList satirlar;
    // The memo is replaced only after the file has been read, so a failure leaves its text as it
    // was. The error is shown here and the caller just gets false; loading a file does not run it.
    try {
        satirlar = admin::metinSatirlari(path); // UTF-8, else Windows-1254
    } catch (const DatabaseError& e) {
        m_port.warn(QStringLiteral("Hata"), e.message());
        return false;
    }
    Memo1->setPlainText(satirlar.join(QLatin1Char('\n')));
    return true;
}

} // namespace darvo
