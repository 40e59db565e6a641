#pragma once

// A field's text as a record holds it: its Windows-1252 bytes, one a
// character, exactly what the list file holds. Every field is in the code
// page already (CallRecord::cleanFieldText), so the bytes lose nothing and
// a record costs a byte a character instead of two.

#include "platform/TextCodec.h"

#include <QByteArrayView>
#include <QString>
#include <QStringView>
#include <QVarLengthArray>

namespace tarvik
{

// A control character (C0 but tab, DEL, C1) is a command to whatever prints
// the field, a terminal first of all (a window title, a clear screen, a
// clipboard write), so no field holds one: each is stored as
// kControlStandIn. Tab is white space a field has always held (the leading
// number rule skips it). Of the code page's bytes 0x80 to 0x9F only the five
// unassigned ones decode to C1 controls; the others are letters and marks.
// CR and LF are field breakers, stored as spaces before this rule applies.
constexpr bool isFieldControl(char16_t c)
{
    return (c < 0x20 && c != u'\t') || (c >= 0x7F && c < 0xA0);
}
constexpr bool isFieldControlByte(char byte)
{
    return isFieldControl(windows1252Char(byte));
}
// "?" is what the code page writes for every character it cannot hold, so a
// control reads in the list file, the window and tarvik-cli as any other
// character the file could not keep.
constexpr char16_t kControlStandIn = u'?';

// A view of a field's bytes; valid until the record changes.
class FieldText
{
public:
    constexpr FieldText() = default;
    constexpr explicit FieldText(QByteArrayView bytes) : m_bytes(bytes) {}

    QByteArrayView bytes() const { return m_bytes; }
    qsizetype size() const { return m_bytes.size(); }
    bool isEmpty() const { return m_bytes.isEmpty(); }
    QChar at(qsizetype i) const { return QChar(windows1252Char(m_bytes[i])); }
    QString toString() const { return decodeWindows1252(m_bytes); }

    bool contains(QChar c) const
    {
        const char b = windows1252Byte(c);
        return windows1252Char(b) == c.unicode() && m_bytes.contains(b);
    }

    friend bool operator==(FieldText a, FieldText b) { return a.m_bytes == b.m_bytes; }
    friend bool operator==(FieldText a, QStringView b)
    {
        if (a.size() != b.size())
            return false;
        for (qsizetype i = 0; i < b.size(); ++i) {
            if (windows1252Char(a.m_bytes[i]) != b[i].unicode())
                return false;
        }
        return true;
    }

private:
    QByteArrayView m_bytes;
};

// A field's text as characters in a buffer on the stack, for what reads a
// QStringView: no field is longer than the buffer, so none takes the heap.
class FieldChars
{
public:
    explicit FieldChars(FieldText text) : m_chars(text.size())
    {
        for (qsizetype i = 0; i < text.size(); ++i)
            m_chars[i] = windows1252Char(text.bytes()[i]);
    }
    QStringView view() const { return QStringView(m_chars.constData(), m_chars.size()); }
    operator QStringView() const { return view(); }

private:
    QVarLengthArray<char16_t, 256> m_chars;
};

} // namespace tarvik
