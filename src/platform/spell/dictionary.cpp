#include "platform/spell/dictionary.h"

#include <hunspell/hunspell.h>

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <QStringEncoder>

namespace platform::spell {

struct Dictionary::Impl {
    Hunhandle *handle = nullptr;
    QByteArray encodingName;
    bool utf8 = true;

    ~Impl()
    {
        if (handle)
            Hunspell_destroy(handle);
    }

    // The word in the dictionary's encoding; empty when it cannot hold it.
    QByteArray encode(const QString &word) const
    {
        if (utf8)
            return word.toUtf8();
        QStringEncoder encoder(encodingName.constData());
        if (!encoder.isValid())
            return word.toLatin1();
        QByteArray out = encoder.encode(word);
        return encoder.hasError() ? QByteArray() : out;
    }

    QString decode(const char *text) const
    {
        if (utf8)
            return QString::fromUtf8(text);
        QStringDecoder decoder(encodingName.constData());
        if (!decoder.isValid())
            return QString::fromLatin1(text);
        return decoder.decode(QByteArray(text));
    }
};

Dictionary::~Dictionary() = default;

std::unique_ptr<Dictionary> Dictionary::open(const QString &affPath, const QString &dicPath)
{
    if (!QFileInfo(affPath).isFile() || !QFileInfo(dicPath).isFile())
        return nullptr;
    std::unique_ptr<Dictionary> d(new Dictionary);
    d->impl_ = std::make_unique<Impl>();
    d->impl_->handle = Hunspell_create(QFile::encodeName(affPath).constData(), QFile::encodeName(dicPath).constData());
    if (!d->impl_->handle)
        return nullptr;
    const char *encoding = Hunspell_get_dic_encoding(d->impl_->handle);
    d->impl_->encodingName = QByteArray(encoding ? encoding : "ISO8859-1").toUpper();
    d->impl_->utf8 = d->impl_->encodingName == "UTF-8" || d->impl_->encodingName == "UTF8";
    return d;
}

namespace {

QStringList candidates(const QString &language)
{
    QStringList bases;
    for (const char *folder : {"/usr/share/hunspell", "/usr/share/myspell", "/usr/share/myspell/dicts"})
        bases << QString::fromLatin1(folder) + '/' + language;
    return bases;
}

} // namespace

std::unique_ptr<Dictionary> Dictionary::installed(const QString &language)
{
    for (const QString &base : candidates(language))
        if (auto d = open(base + ".aff", base + ".dic"))
            return d;
    return nullptr;
}

bool Dictionary::isInstalled(const QString &language)
{
    for (const QString &base : candidates(language))
        if (QFileInfo(base + ".aff").isFile() && QFileInfo(base + ".dic").isFile())
            return true;
    return false;
}

bool Dictionary::correct(const QString &word) const
{
    const QByteArray bytes = impl_->encode(word);
    if (bytes.isEmpty())
        return true;
    return Hunspell_spell(impl_->handle, bytes.constData()) != 0;
}

QStringList Dictionary::suggestions(const QString &word) const
{
    QStringList out;
    const QByteArray bytes = impl_->encode(word);
    if (bytes.isEmpty())
        return out;
    char **list = nullptr;
    const int n = Hunspell_suggest(impl_->handle, &list, bytes.constData());
    for (int i = 0; i < n; ++i)
        out << impl_->decode(list[i]);
    if (list)
        Hunspell_free_list(impl_->handle, &list, n);
    return out;
}

void Dictionary::add(const QString &word)
{
    const QByteArray bytes = impl_->encode(word);
    if (!bytes.isEmpty())
        Hunspell_add(impl_->handle, bytes.constData());
}

} // namespace platform::spell
