#pragma once
// A picture of the catalog screen: drawn scaled to fit with its proportions
// kept. The product picture keeps the name of its file in cfilename; a
// double click opens that file with its associated program when it exists.
#include <QLabel>
#include <QPixmap>

namespace kw::editions::qel {

class CatalogPicture : public QLabel {
    Q_OBJECT
    Q_PROPERTY(QString Picture READ picture WRITE setPicture)
    Q_PROPERTY(QString cfilename MEMBER fileName_)

public:
    CatalogPicture(QWidget* parent, const char* name, bool opensFile);

    QString picture() const { return picture_; }
    // A path of the program's own form (backslashes, any case).
    void setPicture(const QString& path);
    QString fileName() const { return fileName_; }
    bool hasImage() const { return !image_.isNull(); }

protected:
    void resizeEvent(QResizeEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;

private:
    void redraw();

    QString picture_;
    QString fileName_;
    QPixmap image_;
    bool opensFile_;
};

} // namespace kw::editions::qel
