// The game's pictures, sprites, sounds and icon, embedded in the program and found by name.
#pragma once

class QByteArray;
class QIcon;
class QImage;
class QString;

class AssetStore
{
public:
    // "Clear1".."Clear7", "Fuzzy11".."Fuzzy47", "Top", "Left", "Bottom", "Right", in any letter
    // case, checked and decoded on demand in its natural format (24-bit ones as RGB32, the
    // obscured ones as 8-bit grey Indexed8); throws AssetError
    static QImage picture(const QString& name);
    // the RIFF WAVE bytes of "Sound1".."Sound3", in any letter case; throws AssetError
    static QByteArray soundData(const QString& name);
    // 617x497 cover picture inside its black frame, blue-green-red (BGR888) as stored; throws AssetError
    static QImage coverPicture();
    // the same picture's rows as stored, bottom row first (BGR888), read in place from the
    // program: a read-only picture over the embedded bytes, no copy; throws AssetError
    static QImage coverRows();
    // 96x96 About picture on lime, the colour shown as transparent; throws AssetError
    static QImage aboutPicture();
    // the window and task bar icon: the 32x32 MAINICON for 32 pixels and less, renders of the
    // same motif at 48, 64, 128 and 256 for larger uses; throws AssetError
    static QIcon mainIcon();

    // the bytes kept for the picture `name` (as decodePicture() takes them), unchecked; throws AssetError
    static QByteArray storedPicture(const QString& name);

    // Checks `stored`, the bytes kept for the picture `name` (any name picture() takes, or
    // "Cover" and "About"), against the catalogue's format and decodes it as Qt's BMP reader
    // would; throws AssetError naming the picture and what is wrong
    static QImage decodePicture(const QString& name, const QByteArray& stored);

    // Draws the grey `fuzzy` picture at 0, 0 onto `work` (made RGB32 if it is not), turning its
    // palette into colours; a null `work` becomes an RGB32 copy of `fuzzy`
    static void drawObscuredPicture(QImage& work, const QImage& fuzzy);

private:
    static QByteArray embedded(const QString& storedName, const QString& fileName);
    // the embedded file holding the picture `name`; throws AssetError
    static QString pictureFile(const QString& name);
    // decodePicture(), 24-bit pixels kept as stored (BGR888) with `asStored`
    static QImage decode(const QString& name, const QByteArray& stored, bool asStored);
    // the picture `name` decoded from its embedded bytes, read in place when they are stored as they are
    static QImage decodeEmbedded(const QString& name, bool asStored);
};
