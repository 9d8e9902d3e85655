// picture.cpp -- pictures told by their content, decoded by the toolkit's JPEG and PNG readers only
#include "model/picture.h"

#include "model/jpeg_decoder.h"
#include "model/picture_size.h"
#include "model/regular_file.h"
#include "model/scene_problem.h"

#include <wx/filename.h>
#include <wx/image.h>
#include <wx/log.h>
#include <wx/stream.h>
#include <wx/wfstream.h>

#include <algorithm>
#include <new>
#include <utility>

namespace {

constexpr unsigned char kOpaque = 255;

// Keeps what the toolkit logs while it lives, instead of showing or printing it.
class ToolkitMessages : public wxLog {
public:
    ToolkitMessages() : m_previous(wxLog::SetActiveTarget(this)) {}
    ~ToolkitMessages() override { wxLog::SetActiveTarget(m_previous); }
    ToolkitMessages(const ToolkitMessages&) = delete;
    ToolkitMessages& operator=(const ToolkitMessages&) = delete;

    const wxString& Text() const { return m_text; }

protected:
    void DoLogRecord(wxLogLevel, const wxString& message, const wxLogRecordInfo&) override
    {
        wxString sentence = message;
        if (sentence.EndsWith(".")) {
            sentence.RemoveLast();
        }
        m_text += (m_text.empty() ? "" : "; ") + sentence;
    }

private:
    wxLog* m_previous;
    wxString m_text;
};

// Nothing at the path, or nothing a picture could be read from: drawn as if the name were not given.
bool IsNoFileAtAll(FileRefusal refusal)
{
    return refusal == FileRefusal::Missing || refusal == FileRefusal::Directory || refusal == FileRefusal::NotRegular;
}

// The picture's image, with its problem kept in problems.
PicturePixels ReadKeepingProblem(const wxString& path, int maxSide, PixelBudget& budget,
                           std::vector<TexturePixels::Problem>& problems)
{
    PictureFile picture = ReadPicture(path, maxSide, budget);
    // A missing picture is drawn untextured without a word, as a missing companion is drawn opaque.
    if (picture.status != PictureStatus::Missing && !picture.problem.empty()) {
        problems.push_back({path, picture.problem});
    }
    return std::move(picture.image);  // a member is copied unless moved: a second copy of every decoded pixel
}

// The toolkit's own readers of the other formats (BMP, TGA, PNM, ...) trust the headers of a broken
// file and can crash or stop at an assert; the JPEG and PNG readers rest on libjpeg and libpng.
wxImageHandler* DecoderFor(wxInputStream& stream)
{
    for (const wxBitmapType type : {wxBITMAP_TYPE_JPEG, wxBITMAP_TYPE_PNG}) {
        wxImageHandler* handler = wxImage::FindHandler(type);
        if (handler != nullptr && handler->CanRead(stream)) {
            return handler;
        }
    }
    return nullptr;
}

// Names the format that another handler recognises by its header alone; nothing is decoded.
wxString FormatFound(wxInputStream& stream)
{
    for (wxList::compatibility_iterator node = wxImage::GetHandlers().GetFirst(); node; node = node->GetNext()) {
        auto* handler = static_cast<wxImageHandler*>(node->GetData());
        if (handler->CanRead(stream)) {
            return "a " + handler->GetName() + ", not a JPEG or PNG picture";
        }
    }
    return "not a JPEG or PNG picture, nor any other picture format";
}

// Undecodable or TooLarge, with its problem, for a header that must not be decoded; Read when it may be.
PictureStatus JudgeHeader(wxInputStream& stream, const wxImageHandler& decoder, int maxSide, PictureSize& size,
                          const PixelBudget& budget, wxString& problem)
{
    const PictureFormat format = decoder.GetType() == wxBITMAP_TYPE_PNG ? PictureFormat::Png : PictureFormat::Jpeg;
    if (!ReadPictureSize(stream, format, size)) {
        problem = "the " + decoder.GetName() + " header gives no picture size";
        return PictureStatus::Undecodable;
    }
    const int largest = std::min(maxSide, kMaxPictureSide);
    if (size.width > largest || size.height > largest) {
        problem = wxString::Format("%d x %d: sides over %d are not read", size.width, size.height, largest);
        return PictureStatus::TooLarge;
    }
    const long long pixels = static_cast<long long>(size.width) * size.height;
    if (pixels > kMaxPicturePixels) {
        problem = wxString::Format("%d x %d: pictures of more than %lld pixels are not read", size.width, size.height,
                                   kMaxPicturePixels);
        return PictureStatus::TooLarge;
    }
    if (pixels > budget.Left()) {
        problem = wxString::Format("%d x %d: the pictures read before it leave %lld of the scene's %lld pixels",
                                   size.width, size.height, budget.Left(), kMaxScenePixels);
        return PictureStatus::TooLarge;
    }
    if (stream.GetLength() > budget.FileBytesLeft()) {
        problem = wxString::Format("a file of %lld bytes: the pictures read before it leave %lld of the scene's %lld",
                                   static_cast<long long>(stream.GetLength()), budget.FileBytesLeft(),
                                   kMaxScenePixels * kPictureFileBytesPerPixel);
        return PictureStatus::TooLarge;
    }
    return PictureStatus::Read;
}

// The toolkit's JPEG reader lets libjpeg print its complaints on standard error, without the file's
// name; our own keeps them. libpng's come through the toolkit's log.
bool DecodeImage(wxFileInputStream& file, const wxImageHandler& decoder, const PictureSize& size, wxImage& image,
                 wxString& complaints, PixelBudget& budget)
{
    if (decoder.GetType() == wxBITMAP_TYPE_JPEG) {
        return DecodeJpeg(file.GetFile()->fd(), size, image, complaints, budget);
    }
    ToolkitMessages messages;
    // libpng asks for a few bytes at a time: one system call each without a buffer.
    wxBufferedInputStream buffered(file);
    const bool decoded = image.LoadFile(buffered, decoder.GetType());
    complaints = messages.Text();
    return decoded;
}

bool Decode(wxFileInputStream& file, const wxImageHandler& decoder, const PictureSize& size, PicturePixels& pixels,
            wxString& complaints, PixelBudget& budget)
{
    wxImage image;
    if (!DecodeImage(file, decoder, size, image, complaints, budget)) {
        return false;
    }
    try {
        pixels.rgb.assign(image.GetData(), image.GetData() + size_t(image.GetWidth()) * image.GetHeight() * 3);
    } catch (const std::bad_alloc&) {
        complaints = "too large: no memory for its pixels";
        return false;
    }
    pixels.width = image.GetWidth();
    pixels.height = image.GetHeight();
    return true;
}

}  // namespace

PictureFile ReadPicture(const wxString& path, int maxSide, PixelBudget& budget)
{
    PictureFile picture;
    RegularFile opened(path);
    if (!opened.IsOpen()) {
        const FileRefusal refusal = opened.Refusal();
        picture.status = IsNoFileAtAll(refusal) ? PictureStatus::Missing : PictureStatus::Undecodable;
        picture.problem = refusal == FileRefusal::Unreadable ? wxString("cannot be read") : opened.Reason();
        return picture;
    }
    ToolkitMessages quiet;  // what the toolkit would say while the file is told apart
    wxFileInputStream file(opened.Release());
    wxImageHandler* decoder = DecoderFor(file);
    if (decoder == nullptr) {
        picture.status = PictureStatus::NotJpegOrPng;
        picture.problem = FormatFound(file);
        return picture;
    }
    PictureSize size;
    picture.status = JudgeHeader(file, *decoder, maxSide, size, budget, picture.problem);
    if (picture.status != PictureStatus::Read) {
        return picture;
    }
    budget.Spend(static_cast<long long>(size.width) * size.height, file.GetLength());
    const bool decoded = Decode(file, *decoder, size, picture.image, picture.problem, budget);
    picture.status = decoded ? PictureStatus::Read : PictureStatus::Undecodable;
    if (!decoded && picture.problem.empty()) {
        picture.problem = "the " + decoder->GetName() + " cannot be decoded";
    }
    return picture;
}

wxString SamePictureKey(const wxString& path)
{
    wxFileName file(path);
    file.Normalize(wxPATH_NORM_DOTS | wxPATH_NORM_ABSOLUTE);
    return file.GetFullPath();
}

wxString CompanionPath(const wxString& path)
{
    const size_t dot = path.rfind('.');
    if (dot == wxString::npos) {
        return "_alpha." + path;
    }
    return path.Left(dot) + "_alpha." + path.Mid(dot + 1);
}

TexturePixels ReadTexturePixels(const wxString& path, int maxSide, PixelBudget& budget)
{
    TexturePixels pixels;
    const PicturePixels picture = ReadKeepingProblem(path, maxSide, budget, pixels.problems);
    const PicturePixels companion = ReadKeepingProblem(CompanionPath(path), kMaxPictureSide, budget, pixels.problems);
    try {
        pixels.bytes = TextureBytes(picture, companion);
    } catch (const std::bad_alloc&) {
        pixels.problems.push_back({path, "too large: the memory for its texture ran out"});
        return pixels;
    }
    if (picture.IsOk()) {
        pixels.width = picture.width;
        pixels.height = picture.height;
    }
    return pixels;
}

void PrintProblems(const TexturePixels& pixels)
{
    for (const TexturePixels::Problem& problem : pixels.problems) {
        PrintProblem(problem.path, 0, problem.text);
    }
}

std::vector<unsigned char> TextureBytes(const PicturePixels& picture, const PicturePixels& companion)
{
    if (!picture.IsOk()) {
        return {};
    }
    const int width = picture.width;
    const int height = picture.height;
    const unsigned char* rgb = picture.rgb.data();
    const bool hasCompanion = companion.IsOk();
    const int companionWidth = hasCompanion ? companion.width : 0;
    const int companionHeight = hasCompanion ? companion.height : 0;
    const unsigned char* alphaRgb = hasCompanion ? companion.rgb.data() : nullptr;

    std::vector<unsigned char> bytes(size_t(width) * size_t(height) * 4);
    unsigned char* out = bytes.data();
    for (int row = height - 1; row >= 0; --row) {
        const bool rowCovered = row < companionHeight;
        for (int column = 0; column < width; ++column) {
            const unsigned char* pixel = rgb + (size_t(row) * width + column) * 3;
            *out++ = pixel[0];
            *out++ = pixel[1];
            *out++ = pixel[2];
            const bool covered = rowCovered && column < companionWidth;
            *out++ = covered ? alphaRgb[(size_t(row) * companionWidth + column) * 3] : kOpaque;
        }
    }
    return bytes;
}
