#include "platform/report/pdfmerge.h"

#include "common/errors.h"
#include "platform/os/files.h"
#include "platform/report/pdfjoin.h"

#include <qpdf/InputSource.hh>
#include <qpdf/Pipeline.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include <QFile>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <stdexcept>

#include <memory>
#include <vector>

namespace platform::report {

namespace {

std::string localName(const QString &path)
{
    return QFile::encodeName(path).toStdString();
}

// A part read through a window of a few hundred kilobytes with pread: qpdf
// reads a stream's bytes in small pieces, and through stdio every piece
// costs a seek and a read of its own. The file is open only while a window
// is filled, unless it is held open, so a report of many parts holds few
// descriptors.
class PartSource : public InputSource {
public:
    explicit PartSource(std::string name) : name_(std::move(name))
    {
        holdOpen(true);
        size_ = ::lseek(fd_, 0, SEEK_END);
        if (size_ < 0)
            fail();
    }
    ~PartSource() override { holdOpen(false); }

    void holdOpen(bool hold)
    {
        held_ = hold;
        if (hold && fd_ < 0 && (fd_ = ::open(name_.c_str(), O_RDONLY | O_CLOEXEC)) < 0)
            fail();
        if (!hold && fd_ >= 0) {
            ::close(fd_);
            fd_ = -1;
        }
    }

    qpdf_offset_t findAndSkipNextEOL() override
    {
        for (;;) {
            if (!fill())
                return at_;
            const char *from = window_.data() + (at_ - windowAt_);
            const size_t left = size_t(windowAt_ + qpdf_offset_t(window_.size()) - at_);
            const char *eol = std::find_if(from, from + left, [](char c) { return c == '\r' || c == '\n'; });
            at_ += eol - from;
            if (eol == from + left)
                continue;
            const qpdf_offset_t result = at_;
            while (fill() && (window_[size_t(at_ - windowAt_)] == '\r' || window_[size_t(at_ - windowAt_)] == '\n'))
                ++at_;
            return result;
        }
    }
    std::string const &getName() const override { return name_; }
    qpdf_offset_t tell() override { return at_; }
    void seek(qpdf_offset_t offset, int whence) override
    {
        const qpdf_offset_t to = whence == SEEK_END ? size_ + offset : whence == SEEK_CUR ? at_ + offset : offset;
        if (to < 0)
            throw std::runtime_error(name_ + ": seek before the start of the file");
        at_ = to;
    }
    void rewind() override { at_ = 0; }
    size_t read(char *buffer, size_t length) override
    {
        last_offset = at_;
        size_t done = 0;
        while (done < length && fill()) {
            const size_t n = std::min(length - done, size_t(windowAt_ + qpdf_offset_t(window_.size()) - at_));
            std::memcpy(buffer + done, window_.data() + (at_ - windowAt_), n);
            done += n;
            at_ += qpdf_offset_t(n);
        }
        return done;
    }
    void unreadCh(char) override
    {
        if (at_ > 0)
            --at_;
    }

private:
    static constexpr size_t kWindow = 512 * 1024;

    [[noreturn]] void fail() const { throw std::runtime_error(name_ + ": " + std::strerror(errno)); }

    // True when the window holds the byte at at_, reading it in if it must.
    bool fill()
    {
        if (at_ >= windowAt_ && at_ < windowAt_ + qpdf_offset_t(window_.size()))
            return true;
        if (at_ >= size_)
            return false;
        const bool wasHeld = held_;
        holdOpen(true);
        window_.resize(size_t(std::min<qpdf_offset_t>(kWindow, size_ - at_)));
        size_t got = 0;
        while (got < window_.size()) {
            const ssize_t n = ::pread(fd_, window_.data() + got, window_.size() - got, at_ + qpdf_offset_t(got));
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                break;
            got += size_t(n);
        }
        if (!wasHeld)
            holdOpen(false);
        window_.resize(got);
        windowAt_ = at_;
        return got > 0;
    }

    std::string name_;
    int fd_ = -1;
    bool held_ = false;
    qpdf_offset_t size_ = 0;
    qpdf_offset_t at_ = 0;
    std::vector<char> window_;
    qpdf_offset_t windowAt_ = 0;
};

// The output, handed to the disk as it goes: a report's PDF runs to hundreds
// of megabytes, and the sync that makes it durable then waits only for the
// last of them. qpdf may finish a pipeline from a destructor, so a failure is
// kept and asked for after the write rather than thrown.
class FileOutput : public Pipeline {
public:
    explicit FileOutput(QFileDevice &file) : Pipeline("PDF output", nullptr), file_(file) {}
    void write(unsigned char const *data, size_t length) override
    {
        if (!failure_.isEmpty())
            return;
        if (file_.write(reinterpret_cast<const char *>(data), qint64(length)) != qint64(length)) {
            failure_ = kNotWritten;
            return;
        }
        written_ += qint64(length);
        unsynced_ += length;
        if (unsynced_ >= kWriteback) {
            if (!file_.flush())
                failure_ = kNotWritten;
            platform::os::startWriteback(file_.handle());
            unsynced_ = 0;
        }
    }
    void finish() override
    {
        // A write the disk refused is not always reported by the file.
        if (failure_.isEmpty() && (!file_.flush() || file_.size() != written_))
            failure_ = kNotWritten;
    }
    // Empty when everything was written.
    const QString &failure() const { return failure_; }

private:
    static constexpr size_t kWriteback = size_t(16) << 20;
    // Qt says no more than "Unknown error" of a write the disk refused.
    static constexpr const char *kNotWritten = "the file was not all written (is the disk full?)";
    QFileDevice &file_;
    qint64 written_ = 0;
    size_t unsynced_ = 0;
    QString failure_;
};

} // namespace

void mergePdfFiles(const QStringList &parts, QFileDevice &output, const DocumentInfo &info)
{
    if (parts.isEmpty())
        throw common::Error("there are no pages to join");
    try {
        // The parts' streams are read only when the output is written, once
        // each; a part's file is open only while it is read, so a long report
        // of many parts holds few descriptors.
        std::vector<std::unique_ptr<QPDF>> inputs;
        QPDF merged;
        merged.emptyPDF();
        merged.setSuppressWarnings(true);
        QPDFPageDocumentHelper pages(merged);
        for (const QString &part : parts) {
            auto input = std::make_unique<QPDF>();
            input->setSuppressWarnings(true);
            input->setAttemptRecovery(false); // a part that is damaged is a failure, not something to guess at
            auto source = std::make_shared<PartSource>(localName(part));
            input->processInputSource(source);
            for (QPDFPageObjectHelper &page : QPDFPageDocumentHelper(*input).getAllPages())
                pages.addPage(page, false);
            source->holdOpen(false);
            inputs.push_back(std::move(input));
        }

        // The first part's dictionary keeps the writer's creator, producer and date.
        QPDFObjectHandle first = inputs.front()->getTrailer().getKey("/Info");
        QPDFObjectHandle dict = first.isDictionary() ? merged.copyForeignObject(first)
                                                     : QPDFObjectHandle::newDictionary();
        dict.replaceKey("/Title", QPDFObjectHandle::newUnicodeString(info.title.toStdString()));
        for (const auto &[key, value] : {std::pair{"/Author", info.author}, std::pair{"/Subject", info.subject}}) {
            if (value.isEmpty())
                dict.removeKey(key);
            else
                dict.replaceKey(key, QPDFObjectHandle::newUnicodeString(value.toStdString()));
        }
        merged.getTrailer().replaceKey("/Info", dict.isIndirect() ? dict : merged.makeIndirectObject(dict));

        FileOutput sink(output);
        QPDFWriter writer(merged);
        writer.setOutputPipeline(&sink);
        writer.setCompressStreams(false);      // what was compressed stays as it was
        writer.setDecodeLevel(qpdf_dl_none);   // and nothing is decoded to be written again
        writer.setObjectStreamMode(qpdf_o_disable);
        writer.setMinimumPDFVersion(inputs.front()->getPDFVersion());
        writer.write();
        sink.finish();
        if (!sink.failure().isEmpty())
            throw common::Error(sink.failure().toStdString());
    } catch (const std::exception &e) {
        throw common::Error(e.what());
    }
}

void mergeRefusedParts(PdfJoin &joined, QFileDevice &joinedFile, const QStringList &refused, QFileDevice &output,
                       const DocumentInfo &info)
{
    QStringList parts;
    if (joined.pages() > 0) {
        joined.finish(info);
        parts << joinedFile.fileName();
    }
    mergePdfFiles(parts + refused, output, info);
}

} // namespace platform::report
