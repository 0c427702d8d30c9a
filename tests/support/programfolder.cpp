/*
 * Builds a temporary program folder holding the state list LStates.txt and, when asked, one
 * single-colour bitmap per name in each of four picture folders, then points App at it until
 * destruction. Each bitmap's colour comes from colourOf, so the picture a test sees identifies
 * both its folder and its slot. write, writeList and remove change files relative to the folder
 * afterwards.
 */
#include "programfolder.h"

#include "platform/app.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTest>

namespace {
// One picture folder: its directory name, the text appended to a state name to make the file name,
// and the bitmap size.
struct PictureFolder
{
    const char *name;
    const char *suffix;
    int width;
    int height;
};
const PictureFolder Folders[] = {
    {"YFlags", "2.bmp", 512, 341},
    {"ZFlags", ".bmp", 512, 341},
    {"TFlags", "3.bmp", 177, 105},
    {"XFlags", ".bmp", 177, 105},
};
} // namespace

QStringList ProgramFolder::States()
{
    return {"Alabama",        "Alaska",       "Arizona",        "Arkansas",      "California",
            "Colorado",       "Connecticut",  "Delaware",       "Florida",       "Georgia",
            "Hawaii",         "Idaho",        "Illinois",       "Indiana",       "Iowa",
            "Kansas",         "Kentucky",     "Louisiana",      "Maine",         "Maryland",
            "Massachusetts",  "Michigan",     "Minnesota",      "Mississippi",   "Missouri",
            "Montana",        "Nebraska",     "Nevada",         "New Hampshire", "New Jersey",
            "New Mexico",     "New York",     "North Carolina", "North Dakota",  "Ohio",
            "Oklahoma",       "Oregon",       "Pennsylvania",   "Rhode Island",  "South Carolina",
            "South Dakota",   "Tennessee",    "Texas",          "Utah",          "Vermont",
            "Virginia",       "Washington",   "West Virginia",  "Wisconsin",     "Wyoming"};
}

QRgb ProgramFolder::colourOf(int folder, int slot)
{
    // Red steps by 60 per folder, and green and blue by 5 per slot, so folder 2, slot 3 gives
    // (120, 15, 240); slots 0 to 51 stay within 0 to 255 and each gets its own colour.
    return qRgb(folder * 60, slot * 5, 255 - slot * 5);
}

ProgramFolder::ProgramFolder(const QStringList &names, bool pictures)
{
    // A failed check returns from the constructor, so nothing is written and the program path is
    // not set.
    QVERIFY(m_dir.isValid());
    // Names go one per line with a final newline; an empty list writes just a newline.
    writeList(names.join(u'\n').toUtf8() + '\n');
    if (pictures) {
        for (int f = 0; f < 4; ++f) {
            QDir(m_dir.path()).mkdir(QString::fromLatin1(Folders[f].name));
            QImage image(Folders[f].width, Folders[f].height, QImage::Format_Indexed8);
            // One palette entry, recoloured and refilled for each name, so the same image is
            // reused for every file.
            image.setColorCount(1);
            for (int slot = 0; slot < names.size(); ++slot) {
                image.setColor(0, colourOf(f, slot));
                image.fill(0);
                // For example "YFlags/Alabama2.bmp" under the folder path.
                const QString file = QStringLiteral("%1/%2/%3%4").arg(m_dir.path(), QLatin1String(Folders[f].name),
                                                                      names[slot], QLatin1String(Folders[f].suffix));
                QVERIFY2(image.save(file, "BMP"), qPrintable(file));
            }
        }
    }
    App::SetPathForTesting(m_dir.path());
}

ProgramFolder::~ProgramFolder()
{
    App::SetPathForTesting(QString());
}

QString ProgramFolder::file(const QString &relative) const
{
    return m_dir.filePath(relative);
}

void ProgramFolder::write(const QString &relative, const QByteArray &content) const
{
    QFile out(file(relative));
    // Truncate drops any longer earlier content, so the file holds only these bytes.
    QVERIFY2(out.open(QIODevice::WriteOnly | QIODevice::Truncate), qPrintable(out.fileName()));
    QVERIFY(out.write(content) == content.size());
}

void ProgramFolder::writeList(const QByteArray &content) const
{
    write(QStringLiteral("LStates.txt"), content);
}

void ProgramFolder::remove(const QString &relative) const
{
    const QString path = file(relative);
    // A directory is removed with everything in it; any other path is removed as a file.
    if (QFileInfo(path).isDir())
        QDir(path).removeRecursively();
    else
        QFile::remove(path);
}
