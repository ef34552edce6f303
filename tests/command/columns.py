"""How a JSON object of kovra stands as the columns of its CSV: nested keys
joined in camel case (julian + monthName = julianMonthName), null as an
empty field, true and false as written, a list parted by ";", a null
reign as its two empty columns, and the emperors' list as five pairs of
columns (emperor1Name, emperor1Year, ...), empty past its end. Shared by the checks of the formats."""


def flatten(value, prefix=""):
    out = {}
    for key, item in value.items():
        name = prefix + key[0].upper() + key[1:] if prefix else key
        if isinstance(item, dict):
            out.update(flatten(item, name))
        elif key == "reign" and item is None:
            out.update({name + "Name": "", name + "Year": ""})
        elif key == "emperors":
            for k in range(5):
                named = item[k] if k < len(item) else {"name": "", "year": ""}
                out[f"emperor{k + 1}Name"] = named["name"]
                out[f"emperor{k + 1}Year"] = str(named["year"])
        elif isinstance(item, list):
            out[name] = ";".join(item)
        else:
            out[name] = "" if item is None else str(item).lower() if isinstance(item, bool) else str(item)
    return out
