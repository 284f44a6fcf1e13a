/*
 * Loads a local file or a web page into the text browser and answers for its links and pictures.
 * navigate drops a running download, records the target and passes it to showLocalFile, which
 * works at once, or to startDownload, whose reply arrives later in downloaded. A navigation that
 * is not replaced by a newer one ends in finish, after the page or the notice, and finish sets
 * shown_ and emits navigated. Links and pictures resolve against page_, so it is set before the
 * document gets its text. pending_ marks the one reply whose result still counts.
 */
#include "runtime/ui/html/html_pane.h"

#include "runtime/os/desktop.h"
#include "runtime/os/paths.h"
#include "runtime/os/web_post.h"
#include "runtime/ui/command_runner.h"
#include "runtime/ui/html/html_links.h"
#include "runtime/value/codepage.h"
#include "runtime/value/error.h"
#include "runtime/value/text_trim.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QStringDecoder>
#include <QTextDocument>

#include <sys/stat.h>

namespace kw::rt {

namespace {

// The limit holds for local pages, for downloads and for each picture file.
constexpr qint64 kMaxPageBytes = 16 * 1024 * 1024;
// Qt aborts a transfer in which no bytes move for this long; the abort reaches downloaded as an
// error and ends in the notice.
constexpr int kTransferTimeoutMs = 30000;

// Latin-1 declared is read as the code page it is a subset of.
std::optional<QStringConverter::Encoding> unicodeEncoding(const QByteArray& name)
{
    // No value sends decodeHtml to the code page; that is also the result for a name Qt does not
    // know.
    const auto enc = QStringConverter::encodingForName(name.trimmed().constData());
    if (!enc || *enc == QStringConverter::Latin1 || *enc == QStringConverter::System)
        return std::nullopt;
    return enc;
}

// A charset named in the page's head ("charset=utf-8", quoted or not).
QByteArray declaredCharset(const QByteArray& bytes)
{
    // Only the first 2048 bytes are searched, in lower case. For charset="UTF-8" the opening quote
    // is skipped, the name ends at the closing one, and the result is utf-8.
    const QByteArray head = bytes.left(2048).toLower();
    const qsizetype at = head.indexOf("charset=");
    if (at < 0)
        return {};
    qsizetype i = at + 8;
    while (i < head.size() && (head[i] == '"' || head[i] == '\'' || head[i] == ' '))
        ++i;
    qsizetype end = i;
    while (end < head.size() && (std::isalnum(static_cast<unsigned char>(head[end])) || head[end] == '-' ||
                                 head[end] == '_' || head[end] == '.' || head[end] == ':'))
        ++end;
    return head.mid(i, end - i);
}

// A byte-order mark, else the charset the page declares, else the one the
// server named, else the code page every text of the system is in.
QString decodeHtml(const QByteArray& bytes, const QByteArray& served = {})
{
    std::optional<QStringConverter::Encoding> enc = QStringConverter::encodingForData(bytes);
    if (!enc) {
        const QByteArray declared = declaredCharset(bytes);
        // The server's charset counts only when the page declares none. A declared name that
        // unicodeEncoding turns down leads to the code page, not to the server's choice.
        enc = unicodeEncoding(declared.isEmpty() ? served : declared);
    }
    if (enc) {
        QStringDecoder decode(*enc);
        return decode(bytes);
    }
    return toQString(std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())));
}

} // namespace

HtmlPane::HtmlPane(QWidget* parent, std::string_view name) : QTextBrowser(parent)
{
    setObjectName(toQString(name));
    // The browser must not follow links by itself: a click then only emits anchorClicked, and
    // clicked decides what happens.
    setOpenLinks(false);
    setOpenExternalLinks(false);
    connect(this, &QTextBrowser::anchorClicked, this, &HtmlPane::clicked);
}

HtmlPane::~HtmlPane()
{
    if (pending_)
        pending_->abort();
}

QString HtmlPane::locationText() const { return toQString(location_); }

void HtmlPane::Navigate(const QString& target) { navigate(fromQString(target)); }

void HtmlPane::reload()
{
    // navigate gets a copy because it assigns location_ while it still reads the target through a
    // view.
    if (!location_.empty())
        navigate(std::string(location_));
}

void HtmlPane::doSetSource(const QUrl& name, QTextDocument::ResourceType)
{
    // Whatever asks the browser to go somewhere goes the pane's own way.
    navigate(fromQString(name.isLocalFile() ? name.toLocalFile() : name.toString()));
}

void HtmlPane::navigate(std::string_view targetIn)
{
    // pending_ is cleared before the abort, because abort emits finished at once and downloaded
    // must find that the reply is no longer current. Otherwise the cancelled download would put up
    // the notice and emit navigated.
    if (pending_) {
        QNetworkReply* old = pending_;
        pending_ = nullptr;
        old->abort();
        old->deleteLater();
    }
    const std::string_view target = trimmedSpacesAndTabs(targetIn);
    // Recorded before any check, so that a target that fails can be named in the notice and tried
    // again by reload.
    location_ = std::string(target);
    if (target.empty()) {
        showNotice();
        return;
    }
    if (isWebAddress(target)) {
        // Strict parsing rejects a malformed address where the tolerant mode would try to repair
        // it.
        const QUrl url(toQString(target), QUrl::StrictMode);
        if (!url.isValid() || url.host().isEmpty()) {
            showNotice();
            return;
        }
        startDownload(url);
        return;
    }
    // The blank page counts as a page shown, so navigated reports true.
    if (target == "about:blank") {
        showHtml(QString(), QUrl());
        return;
    }
    std::optional<std::string> native;
    const QUrl asUrl(toQString(target));
    try {
        // C:\pages\a.html parses with a scheme of one letter and a plain path with none. A longer
        // scheme such as ftp matches neither branch, leaves native empty and ends in the notice.
        if (asUrl.isLocalFile())
            native = resolveExisting(fromQString(asUrl.toLocalFile()));
        else if (asUrl.scheme().size() <= 1) // a path, perhaps with a drive letter
            native = resolveExisting(target);
    } catch (const RuntimeError&) {
        native.reset();
    }
    if (!native) {
        showNotice();
        return;
    }
    showLocalFile(*native);
}

void HtmlPane::showLocalFile(const std::string& native)
{
    QFile file(QString::fromStdString(native));
    struct stat st {};
    // The file type is checked before the open, since opening a pipe could block the interface.
    if (::stat(native.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_size > kMaxPageBytes ||
        !file.open(QIODevice::ReadOnly)) {
        showNotice();
        return;
    }
    // Asking for one byte more than the limit reveals a file that has grown past it since the stat
    // call.
    const QByteArray bytes = file.read(kMaxPageBytes + 1);
    if (bytes.size() > kMaxPageBytes) {
        showNotice();
        return;
    }
    showHtml(decodeHtml(bytes), QUrl::fromLocalFile(QString::fromStdString(native)));
}

void HtmlPane::startDownload(const QUrl& url)
{
    // Created at the first download and owned by the pane as its child.
    if (!network_)
        network_ = new QNetworkAccessManager(this);
    QNetworkRequest request(url);
    request.setTransferTimeout(kTransferTimeoutMs);
    pending_ = network_->get(request);
    QNetworkReply* reply = pending_;
    // The bytes received are counted, whatever length the server announced. The abort emits
    // finished with an error, so an oversized page ends in the notice.
    connect(reply, &QNetworkReply::downloadProgress, reply, [reply](qint64 received, qint64) {
        if (received > kMaxPageBytes)
            reply->abort();
    });
    connect(reply, &QNetworkReply::finished, this, [this, reply] { downloaded(reply); });
}

void HtmlPane::downloaded(QNetworkReply* reply)
{
    // Deletion is deferred because the reply is still emitting the signal that led here.
    reply->deleteLater();
    if (reply != pending_)
        return; // a later navigation took over
    pending_ = nullptr;
    // A reply that carries no HTTP status reads as 0 and is turned down with the other codes
    // outside 200 to 299.
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QString type = reply->header(QNetworkRequest::ContentTypeHeader).toString().toLower();
    if (reply->error() != QNetworkReply::NoError || status < 200 || status >= 300) {
        showNotice();
        return;
    }
    const QByteArray bytes = reply->readAll();
    QByteArray charset;
    // For "text/html; charset=utf-8; x=1" the part after "charset=" is cut at the next semicolon,
    // which leaves utf-8.
    if (const qsizetype at = type.indexOf(QLatin1String("charset=")); at >= 0)
        charset = type.mid(at + 8).section(';', 0, 0).trimmed().toLatin1();
    // A reply without a content type is taken for HTML. The base is the reply's own address, which
    // after a redirect is the final one and not the one requested.
    if (type.isEmpty() || type.startsWith(QLatin1String("text/html")) ||
        type.startsWith(QLatin1String("application/xhtml"))) {
        showHtml(decodeHtml(bytes, charset), reply->url());
    } else if (type.startsWith(QLatin1String("text/"))) {
        page_ = reply->url();
        document()->setBaseUrl(page_);
        setPlainText(decodeHtml(bytes, charset));
        finish(true);
    } else {
        showNotice();
    }
}

void HtmlPane::showHtml(const QString& html, const QUrl& base)
{
    // The base goes in before setHtml, because loading the text may call loadResource, which
    // resolves picture names against page_.
    page_ = base;
    document()->clear();
    document()->setBaseUrl(base);
    setHtml(html);
    finish(true);
}

void HtmlPane::showNotice()
{
    page_ = QUrl();
    document()->setBaseUrl(QUrl());
    // The target is escaped so that markup in it appears as text.
    setHtml(QStringLiteral("<p>The page cannot be shown.</p><p>%1</p>").arg(toQString(location_).toHtmlEscaped()));
    finish(false);
}

void HtmlPane::finish(bool ok)
{
    // Set before the signal, so that a handler asking showsPage gets the new state. What a handler
    // throws is reported here, as exceptions must not pass through Qt's event handling.
    shown_ = ok;
    try {
        emit navigated(ok);
    } catch (...) {
        reportUiError(std::current_exception());
    }
}

QVariant HtmlPane::loadResource(int type, const QUrl& name)
{
    (void)type;
    if (name.scheme() == QLatin1String("data"))
        return {}; // inline, the document decodes it
    // An empty answer, not a null one: the document would otherwise read
    // the file itself.
    const QUrl url = page_.resolved(name);
    if (!url.isLocalFile())
        return QByteArray();
    const QString local = QDir::cleanPath(url.toLocalFile());
    auto inside = insideProgramFolder(local.toStdString());
    // The page's own folder is a second permitted place, for local pages only. Canonical paths are
    // compared, and the added slash keeps /data/page2/x.png from matching the folder /data/page.
    if (!inside && page_.isLocalFile()) {
        const QString own = QFileInfo(page_.toLocalFile()).canonicalPath();
        const QString file = QFileInfo(local).canonicalFilePath();
        if (!own.isEmpty() && file.startsWith(own + '/'))
            inside = file.toStdString();
    }
    if (!inside)
        return QByteArray();
    QFile f(QString::fromStdString(*inside));
    if (f.size() > kMaxPageBytes || !f.open(QIODevice::ReadOnly))
        return QByteArray();
    return f.readAll();
}

void HtmlPane::clicked(const QUrl& link)
{
    const QString href = link.toString();
    const LinkDecision d = decideLink(href, page_);
    // A RuntimeError while opening the target is reported like a refused link; other exceptions go
    // to reportUiError.
    try {
        switch (d.action) {
        case LinkAction::Anchor: scrollToAnchor(toQString(d.target)); return;
        case LinkAction::Open: openWithAssociatedProgram(d.target); return;
        case LinkAction::Refuse: emit linkRefused(href); return;
        }
    } catch (const RuntimeError&) {
        emit linkRefused(href);
    } catch (...) {
        reportUiError(std::current_exception());
    }
}

} // namespace kw::rt
