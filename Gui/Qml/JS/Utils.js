.pragma library

// Deep equality of option values (texts, numbers, objects of several texts).
// The types are compared first: without that an empty text, undefined or {}
// has no properties to differ by and would equal any number, so a field
// missing from the tracker's answer would select the first option.
function objCompare(obj1, obj2) {
    if (typeof obj1 !== typeof obj2)
        return false
    if (typeof obj1 !== "object" || obj1 === null || obj2 === null)
        return obj1 === obj2
    if (Array.isArray(obj1) !== Array.isArray(obj2))
        return false

    for (var key in obj1) {
        if (obj1.hasOwnProperty(key) !== obj2.hasOwnProperty(key))
            return false
        var value1 = obj1[key]
        var value2 = obj2[key]
        if (typeof value1 === "object" && value1 !== null) {
            if (!objCompare(value1, value2))
                return false
        } else if (typeof value1 === "function") {
            if (typeof value2 !== "function")
                return false
            // This engine gives no source text ("[native code]"), so two
            // functions present on both sides compare equal here.
            if (key !== "compare" && value1.toString() !== value2.toString())
                return false
        } else if (value1 !== value2) {
            return false
        }
    }
    for (key in obj2) {
        if (!(key in obj1))
            return false
    }
    return true
}

function getModels(list) {
    var models = []
    for (var i = 0; i < list.length; ++i)
        models.push(list[i].model)
    return models
}

function findInModelsList(modelsList, value) {
    for (var i = 0; i < modelsList.length; ++i) {
        if (objCompare(modelsList[i].value, value))
            return i
    }
    return -1
}

// A dialog's URL as a local file name. A Windows URL keeps its drive letter
// ("file:///C:/a" gives "C:/a"); any other keeps its leading slash, which would
// otherwise turn "/home/a" into a name relative to the working folder. Percent
// escapes are decoded so "a%23b" names the file "a#b".
function getFileUrl(fileName) {
    var text = String(fileName)
    var prefix = "file:///"
    var at = text.indexOf(prefix)
    if (at < 0)
        return text
    var path = text.substring(at + prefix.length - 1)
    if (/^\/[A-Za-z]:/.test(path))
        path = path.substring(1)
    try {
        path = decodeURIComponent(path)
    } catch (error) {
        // A malformed escape is left as it stands rather than losing the name.
    }
    return text.substring(0, at) + path
}
