// Firmware image files, as a user may pick any file. Input: two bytes of
// the block size the tracker asks for (little-endian), then the file.
//
// What must hold: a file is taken exactly when it holds at least the header
// and begins with "KDFW"; the blocks of a taken file, in the size asked for,
// put together give back the whole file, header included, and none is
// longer than that size.

#include <QFile>

#include "FuzzSupport.h"
#include "controller/CFirmwareImage.h"

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    fuzzSetUp(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 2 || size > 256 * 1024)
        return 0;
    const quint16 blockSize = quint16(data[0] | data[1] << 8);
    const QByteArray bytes(reinterpret_cast<const char *>(data + 2), int(size - 2));
    const QString name = fuzzScratchPath(QStringLiteral("image.kdbin"));
    {
        QFile file(name);
        fuzzCheck(file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size(),
                  "the input is written");
    }

    CFirmwareImage image(name);
    const int result = image.load();
    const int expected = bytes.size() < CFirmwareImage::kHeaderSize ? CFirmwareImage::LOAD_TOO_SHORT
                         : bytes.startsWith("KDFW")                  ? CFirmwareImage::LOAD_OK
                                                                     : CFirmwareImage::LOAD_NO_MAGIC;
    fuzzCheck(result == expected, "a file is taken exactly when it has a header that begins with KDFW");
    if (result != CFirmwareImage::LOAD_OK)
        return 0;
    fuzzCheck(image.size() == quint32(bytes.size()), "the whole file is taken");

    image.setBlockSize(blockSize);
    if (blockSize == 0) {
        fuzzCheck(image.nextBlock().isEmpty() && image.pos() == 0, "a block size of 0 gives nothing");
        return 0;
    }
    QByteArray joined;
    for (int guard = 0; guard <= bytes.size(); ++guard) {
        const quint32 before = image.pos();
        const QByteArray block = image.nextBlock();
        if (block.isEmpty())
            break;
        fuzzCheck(block.size() <= blockSize, "no block is longer than asked for");
        fuzzCheck(image.pos() == before + quint32(block.size()), "the position moves on by the block");
        joined += block;
    }
    fuzzCheck(joined == bytes, "the blocks put together are the file");
    return 0;
}
