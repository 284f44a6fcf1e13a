#pragma once
// The picture the list screens show for a row. A double click opens the
// file named in cfilename with the program associated with it, when the
// name is not empty and names an existing file below the program folder;
// any other name (one that leaves the installation, or no file) opens
// nothing. The name comes from list data, so it is never taken further
// than that; the opening itself goes through the guarded shell open.
#include "runtime/ui/form_control.h"

#include <QLabel>
#include <QString>

#include <optional>
#include <string>

namespace kw::classes {

class img_tagger : public QLabel, public rt::FormControl {
    Q_OBJECT
    Q_PROPERTY(QString cfilename MEMBER cfilename_)
    Q_PROPERTY(QString Picture READ picture WRITE setPicture)

public:
    explicit img_tagger(QWidget* parent = nullptr, const char* className = "img_tagger");

    // The picture shown, scaled to the control keeping its proportions;
    // a name that names no picture shows none.
    QString picture() const { return picture_; }
    void setPicture(const QString& path);

    // What a double click does; true when a file was handed to its program.
    Q_INVOKABLE bool DblClick();

protected:
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void showScaled();

    QString cfilename_;
    QString picture_;
    QPixmap pixmap_;
};

// The path, relative to the program folder, of an existing regular file
// that the name leads to without leaving the program folder; nothing
// otherwise. A name may be relative to the program folder or absolute
// below it.
std::optional<std::string> installedFile(std::string_view name);

} // namespace kw::classes
